// The voice tool checks every line of its word list before it makes anything.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <string>

#include "tests/support/test_env.h"

namespace {

struct Result {
    int exitCode;
    std::string errors;
    // File names in the output folder, sorted by name; hidden files are listed too, so a half-made
    // one would show.
    QStringList made;
};

Result RunTool(const std::string& words) {
    QString dir = QString::fromStdString(testenv::MakeTempDir("mkvoice"));
    QFile list(dir + "/words.txt");
    EXPECT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(words.data(), qint64(words.size()));
    // Closing flushes the list to disc before the tool opens it.
    list.close();
    QDir().mkpath(dir + "/out");
    QProcess tool;
    // No speech program exists under these names: a line that got as far as speaking fails
    // there, so what these cases show is the checking of the list itself.
    tool.start(MKVOICE, {"--words", list.fileName(), "--out", dir + "/out", "--espeak",
                         "/nonexistent/espeak-ng", "--sox", "/nonexistent/sox"});
    EXPECT_TRUE(tool.waitForFinished(30000));
    return {tool.exitCode(), tool.readAllStandardError().toStdString(),
            QDir(dir + "/out").entryList(QDir::Files | QDir::Hidden)};
}

TEST(Mkvoice, RefusesBadLinesAndMakesNothing) {
    struct Case {
        const char* words;
        const char* message;
    };
    const Case cases[] = {
        {"0 101 - 一\n", ":1: the reading must be kana only"},
        {"0 101 - $(touch x)\n", ":1: the reading must be kana only"},
        {"0 101 - いち;rm\n", ":1: the reading must be kana only"},
        {"0 102 - いち\n", ":1: the resource number must be the code + 101"},
        {"64 165 - いち\n", ":1: the code must be a number from 0 to 63"},
        {"-1 100 - いち\n", ":1: the code must be a number from 0 to 63"},
        {"0 101 fast いち\n", ":1: the limit must be"},
        {"0 101 10 いち\n", ":1: the limit must be"},
        {"61 162 - @click\n# note\n61 162 - @capture\n", ":3: code 61 is already given on line 1"},
        {"0 101 -\n", ":1: the reading must be kana only"},
        {"# only a comment\n", "lists no clip"},
    };
    for (const Case& c : cases) {
        Result r = RunTool(c.words);
        EXPECT_NE(r.exitCode, 0) << c.words;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.words << r.errors;
        // The list that gives code 61 twice opens with a good @click line, which needs no speech
        // program, so an empty folder shows that the whole list is checked before a clip is made.
        EXPECT_TRUE(r.made.isEmpty()) << c.words << r.made.join(' ').toStdString();
    }
}

TEST(Mkvoice, SynthesisesTheWoodenSoundsWithoutSpeech) {
    Result r = RunTool("61 162 250 @click\n62 163 400 @capture\n");
    // RunTool names speech and sox programs that do not exist, so success here means neither was
    // needed.
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.made, QStringList({"162", "163"}));
}

}  // namespace
