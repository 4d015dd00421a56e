/*
 * Filters what enters an edit and converts between Qt text and Shift-JIS; unsuitable characters
 * are removed in place, while a text over the limit is rejected whole.
 */
#include "link/dialogs/typed_text.h"

#include <algorithm>

#include "platform/text_sjis.h"

namespace {

bool HasSjisForm(char32_t cp) {
    std::string out;
    return plat::Utf8ToSjis(QString::fromUcs4(&cp, 1).toUtf8().toStdString(), &out);
}

}  // namespace

LinkTextValidator::LinkTextValidator(Kind kind, size_t maxSjisBytes, QObject* parent)
    : QValidator(parent), kind_(kind), maxBytes_(maxSjisBytes) {}

QValidator::State LinkTextValidator::validate(QString& input, int& pos) const {
    const std::string drop =
        kind_ == Command ? std::string("\r\n\0\t", 4) : std::string("\r\n\0", 3);
    QString kept;
    for (char32_t cp : input.toUcs4()) {
        // The range test must come first, because char(cp) keeps only the low byte and U+010A
        // would pass for LF.
        if (cp < 0x80 && drop.find(char(cp)) != std::string::npos) continue;
        if (!HasSjisForm(cp)) continue;
        kept.append(QString::fromUcs4(&cp, 1));
    }
    // The limit counts converted bytes: 64 double-byte characters make 128 and exceed 127.
    if (maxBytes_ && SjisOf(kept).size() > maxBytes_) return Invalid;
    // The cursor keeps its distance from the end.
    const int fromEnd = static_cast<int>(input.size()) - pos;
    input = kept;
    // With "12", a tab and "3" and the cursor at 3, fromEnd is 1 and the cursor lands at 2 in
    // "123".
    pos = std::max(0, static_cast<int>(input.size()) - fromEnd);
    return Acceptable;
}

std::string SjisOf(const QString& text) {
    std::string out;
    plat::Utf8ToSjis(text.toUtf8().toStdString(), &out);
    return out;
}

QString FromSjis(const std::string& sjis) {
    return QString::fromStdString(plat::SjisToUtf8(sjis));
}
