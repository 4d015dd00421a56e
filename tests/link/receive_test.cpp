/*
 * Drives the link receiver from a scripted byte source and checks which messages come out, how
 * many bytes each call takes and what stays behind. ReceiveLinkBytes fills the shared LinkLine,
 * LinkLineCount and ChatText; ClassifyReceived then names the waiting line and empties it, except
 * for a move, which stays until ResetReceiveBuffer. This state is global, so it has to be reset
 * before each session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/core/receive.h"
#include "link/link_state.h"
#include "tests/link/receive_session.h"

namespace {

using namespace std::string_literals;
using linktest::Drain;
using linktest::ScriptedBytes;

class Receiver : public testing::Test {
protected:
    // Tests that loop over cases call this again for each one, since a half-read line or an old
    // chat text would otherwise run into the next case.
    void SetUp() override {
        ResetReceiveBuffer();
        ChatText.clear();
        ModemWaiting = 0;
    }
};

TEST_F(Receiver, SessionsGiveTheirMessagesWhateverTheBytesArriveIn) {
    for (const auto& c : linktest::ReceiverSessions()) {
        // Chunk 0 stands for the whole session added at once.
        for (const size_t chunk : {size_t(0), size_t(1), size_t(3)}) {
            SetUp();
            ScriptedBytes source;
            std::vector<std::string> events;
            if (chunk == 0) {
                source.Add(c.bytes);
                events = Drain(source);
            } else {
                for (size_t i = 0; i < c.bytes.size(); i += chunk) {
                    source.Add(c.bytes.substr(i, chunk));
                    // Draining after each piece makes the receiver stop in the middle of messages.
                    // With chunks of 3, "+7776FU\n" comes as "+77", "76F" and "U\n", and only the
                    // last drain may give the move.
                    const auto more = Drain(source);
                    events.insert(events.end(), more.begin(), more.end());
                }
            }
            EXPECT_EQ(events, c.events) << c.what << " (chunks of " << chunk << ")";
        }
    }
}

// Garbling each byte of a move line in turn: the line becomes "%T", classified as a suspension.
TEST_F(Receiver, AGarbledByteAtEachPositionSuspends) {
    const std::string line = "+7776FU\n";
    for (size_t pos = 1; pos < line.size(); ++pos) {
        SetUp();
        std::string bad = line;
        // Each position gets a byte of the wrong kind: a letter for the digits at 1 to 4, a digit
        // for the letters at 5 and 6, and no line end at 7. Position 1 gives "+A776FU\n", position
        // 5 "+77767U\n" and position 7 "+7776FUZ".
        bad[pos] = pos <= 4 ? 'A' : pos <= 6 ? '7' : 'Z';
        ScriptedBytes source;
        source.Add(bad);
        EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveSuspended) << bad;
        EXPECT_EQ(LinkLineCount, 2);
        EXPECT_EQ(LinkLine[0], '%');
        EXPECT_EQ(LinkLine[1], 'T');
        // While the "%" line waits nothing more is read, and every call says so.
        const size_t left = source.Left();
        EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveSuspended);
        EXPECT_EQ(source.Left(), left);
        EXPECT_EQ(ClassifyReceived(), kClassSuspend);
        EXPECT_EQ(LinkLineCount, 0);
    }
}

TEST_F(Receiver, ResignIsReportedAtTheMomentItArrives) {
    ScriptedBytes source;
    source.Add("%GIVEUP\n");
    EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveResigned);
    // Of the 8 bytes only "%G" was taken, so the second byte already decides that this is a
    // resignation.
    EXPECT_EQ(source.Left(), 6u);  // "IVEUP\n" waits
    // Later calls see a waiting "%" line.
    EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveSuspended);
    // The call before reported a suspension, yet the line still holds the resignation. Code that
    // misses the first return value must therefore go by the classification.
    EXPECT_EQ(ClassifyReceived(), kClassResign);
    // The rest is noise once the line is empty.
    EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveIdle);
    EXPECT_EQ(source.Left(), 0u);
    EXPECT_EQ(ClassifyReceived(), kClassNothing);
}

TEST_F(Receiver, ACompleteLineHoldsBackLaterBytes) {
    ScriptedBytes source;
    source.Add("+7776FU\n-3334FU\n&hi\0"s);
    EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveIdle);
    // Seven characters and the line end. The next check builds a string from the bare pointer, so
    // the buffer must also hold a 0 after these 8 bytes.
    EXPECT_EQ(LinkLineCount, 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(LinkLine)), "+7776FU\n");
    const size_t left = source.Left();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveIdle);
    EXPECT_EQ(source.Left(), left);
    // A move line stays for decoding; emptying it lets the next one in.
    EXPECT_EQ(ClassifyReceived(), kClassMove);
    // Classifying a move does not empty the line, unlike the other kinds; without the reset below,
    // the second move would never be read.
    EXPECT_EQ(LinkLineCount, 8);
    ResetReceiveBuffer();
    EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveIdle);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(LinkLine)), "-3334FU\n");
    ResetReceiveBuffer();
    EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveChat);
    EXPECT_EQ(ChatText, "hi");
    // A waiting chat text is reported again until the line is emptied.
    EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveChat);
    EXPECT_EQ(ClassifyReceived(), kClassChat);
    EXPECT_EQ(LinkLineCount, 0);
    EXPECT_EQ(ChatText, "hi");  // emptying the line keeps the text
}

TEST_F(Receiver, NothingIsReadWhileAModemReplyIsAwaitedOrWithoutAPort) {
    ScriptedBytes source;
    source.Add("+7776FU\n");
    ModemWaiting = 1;
    EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveIdle);
    EXPECT_EQ(source.Left(), 8u);
    EXPECT_EQ(LinkLineCount, 0);
    ModemWaiting = 0;
    // A null source means no port: the call is idle and leaves the receiver able to read the line
    // with the next call.
    EXPECT_EQ(ReceiveLinkBytes(nullptr), kReceiveIdle);
    EXPECT_EQ(ReceiveLinkBytes(&source), kReceiveIdle);
    EXPECT_EQ(ClassifyReceived(), kClassMove);
}

TEST_F(Receiver, ALongChatTextIsCutOnACharacterAndItsRestDropped) {
    struct Case {
        const char* what;
        std::string text;
        std::string kept;
    };
    // One and two bytes short of the limit. A two-byte character after the first would have only
    // its lead byte inside, so both bytes go; after the second it fills the limit exactly.
    const std::string a4095(kChatTextLimit - 1, 'a');
    const std::string a4094(kChatTextLimit - 2, 'a');
    const std::string kanji = "\x8a\xbf";  // 漢
    const Case cases[] = {
        {"exactly the limit", std::string(kChatTextLimit, 'b'), std::string(kChatTextLimit, 'b')},
        {"one byte over", std::string(kChatTextLimit + 1, 'b'), std::string(kChatTextLimit, 'b')},
        {"far over, with messages in the dropped rest",
         std::string(kChatTextLimit, 'c') + "+7776FU %CHUDAN %GIVEUP" + std::string(9000, 'd'),
         std::string(kChatTextLimit, 'c')},
        {"a double-byte character that would be cut", a4095 + kanji + "zz", a4095},
        {"a double-byte character that just fits", a4094 + kanji + "zz", a4094 + kanji},
    };
    for (const auto& c : cases) {
        SetUp();
        ScriptedBytes source;
        // The move after the 0 shows where dropping ends: the rest of the long text must vanish,
        // but nothing beyond its terminator.
        source.Add("&"s + c.text + "\0"s + "-3334FU\n");
        const auto events = Drain(source);
        ASSERT_EQ(events.size(), 2u) << c.what;
        EXPECT_EQ(events[0], "chat " + c.kept) << c.what;
        EXPECT_EQ(events[1], "move -3334FU") << c.what;
        EXPECT_LE(ChatText.size(), kChatTextLimit);
    }
}

// A peer that never stops sending cannot hold the receiver in one call: each call takes its
// share and hands control back (the view's timer and the waits' pumps go on), and what the
// flood holds still comes over the calls that follow.
TEST_F(Receiver, AFloodIsTakenUpOverManyCalls) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> events;
    };
    // Ten full shares, so even a receiver that takes the most it may needs at least ten calls.
    const size_t flood = 10 * kReceiveBytesPerCall;
    const std::string full(kChatTextLimit, 'y');
    const Case cases[] = {
        {"noise before a move line", std::string(flood, ' ') + "+7776FU\n", {"move +7776FU"}},
        {"a chat text that goes on", "&"s + std::string(flood, 'y') + "\0"s, {"chat " + full}},
        {"noise between a chat text and a suspension",
         "&"s + full + "\0"s + std::string(flood, '\n') + "%CHUDAN\n",
         {"chat " + full, "suspend"}},
    };
    for (const auto& c : cases) {
        SetUp();
        ScriptedBytes source;
        source.Add(c.bytes);
        std::vector<std::string> events;
        size_t calls = 0;
        // The loop is written out here instead of using Drain, because the size of each call's
        // share and the number of calls are what is checked.
        while (source.Left() > 0) {
            const size_t before = source.Left();
            const int r = ReceiveLinkBytes(&source);
            ++calls;
            ASSERT_LE(before - source.Left(), size_t(kReceiveBytesPerCall)) << c.what;
            if (r == kReceiveChat) events.push_back("chat " + ChatText);
            if (r == kReceiveSuspended) events.push_back("suspend");
            // This runs after every call, also one that returned a chat text or a suspension: it
            // empties that line, and without it the next call would report the same message again.
            if (ClassifyReceived() == kClassMove) {
                events.push_back("move " + std::string(LinkLine, LinkLine + 7));
                ResetReceiveBuffer();
            }
        }
        EXPECT_GE(calls, 10u) << c.what;
        EXPECT_EQ(events, c.events) << c.what;
    }
}

TEST_F(Receiver, ANewChatTextStartsEmpty) {
    ScriptedBytes source;
    // The first text runs over the limit, so this also checks that the dropping of its rest does
    // not carry over into the second.
    source.Add("&"s + std::string(kChatTextLimit + 10, 'x') + "\0&short\0"s);
    const auto events = Drain(source);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "chat short");
}

}  // namespace
