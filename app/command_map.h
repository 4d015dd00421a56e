// Command routing: every menu item, toolbar button, accelerator and pop-up item carries a command
// id. Each command target (the view, the document, the frame, the application, asked in that
// order) keeps a map of the ids it handles and of the update handlers that set an item's state.
//
// Update rules: the first target with an update handler for the id decides. When no target has
// one, a command that some target handles is enabled and any other is greyed, so a command whose
// handler does not exist yet is shown but cannot be chosen. A command is run only when its
// update leaves it enabled.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CCmdUI {
public:
    explicit CCmdUI(int id) : id_(id) {}

    int Id() const { return id_; }
    void Enable(bool on = true) { enabled_ = on; }
    void SetCheck(int check) { checked_ = check != 0; }
    void SetText(std::string utf8) { text_ = std::move(utf8); }

    bool Enabled() const { return enabled_; }
    const std::optional<bool>& Checked() const { return checked_; }
    const std::optional<std::string>& Text() const { return text_; }

private:
    int id_;
    bool enabled_ = true;
    std::optional<bool> checked_;
    std::optional<std::string> text_;
};

class CommandMap {
public:
    using Handler = std::function<void(int id)>;
    using UpdateHandler = std::function<void(CCmdUI&)>;

    // A handler for one id or for the ids first to last.
    void On(int id, std::function<void()> handler);
    void OnRange(int first, int last, Handler handler);
    void OnUpdate(int id, UpdateHandler handler);
    void OnUpdateRange(int first, int last, UpdateHandler handler);

    const Handler* FindCommand(int id) const;
    const UpdateHandler* FindUpdate(int id) const;

private:
    struct Entry {
        int first;
        int last;
        Handler onCommand;
        UpdateHandler onUpdate;
    };
    std::vector<Entry> entries_;
};

// The targets of one frame in routing order; null entries are skipped.
struct CommandRoute {
    std::vector<const CommandMap*> targets;

    // Fills `ui` by the update rules above; false when the command is greyed.
    bool Update(CCmdUI& ui) const;
    // Runs the command when its update enables it; false when it was greyed or has no handler.
    bool Run(int id) const;
};
