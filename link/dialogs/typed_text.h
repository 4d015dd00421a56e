// What the link dialogs' edit fields take: characters with a Shift-JIS form only, without the
// control characters that would break a modem command, a settings line or a chat text, and at
// most a number of Shift-JIS bytes. Typed and pasted text alike pass through it.
#pragma once
#include <QValidator>
#include <string>

class LinkTextValidator : public QValidator {
public:
    enum Kind { Command, Chat };
    // maxSjisBytes 0: no limit.
    LinkTextValidator(Kind kind, size_t maxSjisBytes, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    Kind kind_;
    size_t maxBytes_;
};

// The field's text as it goes out and is stored: Shift-JIS.
std::string SjisOf(const QString& text);
// A stored or received text (Shift-JIS) for the screen, invalid bytes replaced.
QString FromSjis(const std::string& sjis);
