// What the game asks of its application framework beyond windows: message boxes captioned with
// the application title, the framework's own standard messages, and the byte archive through
// which a document reads and writes its file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/message_box.h"

class QWidget;

// The application title: the caption of every message box the game shows.
inline constexpr const char* kAppTitle = "将棋";

// The framework's standard messages (English, as the framework shows them).
inline constexpr const char* kMsgFailedToCreateDoc = "Failed to create empty document.";
inline constexpr const char* kMsgFailedToLaunchHelp = "Failed to launch help.";
inline constexpr const char* kMsgFailedToOpenDoc = "Failed to open document.";
inline constexpr const char* kMsgFailedToSaveDoc = "Failed to save document.";
inline constexpr const char* kMsgInvalidFilename = "Invalid filename.";
inline constexpr const char* kMsgUnexpectedFileFormat = "Unexpected file format.";
inline constexpr const char* kMsgTooManyCharacters127 = "Please enter no more than 127 characters.";

// A modal message box owned by the main frame (or the active window before it exists), captioned
// with the application title; without an icon of its own it gets the exclamation mark (OK,
// OK/Cancel) or the question mark (Yes/No, Yes/No/Cancel). Returns the plat::Answer chosen.
int AppMessageBox(std::string_view textUtf8, plat::Buttons buttons = plat::Buttons::Ok,
                  plat::Icon icon = plat::Icon::None);

// Raw byte reads and writes of a document's file. Storing collects the bytes that the document
// writes; loading hands out the file's bytes in order.
class CArchive {
public:
    enum Mode { store, load };

    // Storing.
    CArchive() : mode_(store) {}
    // Loading from the file's bytes.
    explicit CArchive(std::string bytes) : mode_(load), bytes_(std::move(bytes)) {}

    bool IsStoring() const { return mode_ == store; }
    bool IsLoading() const { return mode_ == load; }

    void Write(const void* data, size_t n);
    // Up to n bytes; fewer (or 0) at the end of the file.
    size_t Read(void* data, size_t n);

    const std::string& Bytes() const { return bytes_; }

    // The document refuses what it was given to read (or cannot write what it holds); the
    // framework then keeps the document as it was.
    void Refuse() { refused_ = true; }
    bool Refused() const { return refused_; }

private:
    Mode mode_;
    std::string bytes_;
    size_t pos_ = 0;
    bool refused_ = false;
};
