// The view's mode change: app/core/modes.h decides what changes; the view shows it.
#include <QLabel>

#include "app/core/modes.h"
#include "app/game_state.h"
#include "app/record_list.h"
#include "app/view.h"

namespace {

// Carries a mode change to the view. SetMode wraps the view in a ViewModeScreen and passes it with
// the global GameMode to ChangeMode, which reaches the panels, record list, status lines and menus
// through the ModeScreen interface.
class ViewModeScreen : public ModeScreen {
public:
    explicit ViewModeScreen(CSumrekaiView& view) : view_(view) {}

    void ShowStatusText(std::string_view text) override { ::ShowStatusText(text); }
    void EnableCloseBox(int enable) override { view_.EnableCloseBox(enable); }
    void ClearLeftPanel() override { view_.ClearLeftPanel(); }
    void DrawInfoPanel() override { view_.DrawInfoPanel(); }
    void DrawButtonPanel(int firstRowOnly) override { view_.DrawButtonPanel(firstRowOnly); }
    void ShowRecordList(bool show) override {
        // A child shown again does not take the focus.
        if (view_.RecordList) view_.RecordList->setVisible(show);
    }
    void ShowStatusLines(bool show) override {
        // The entries are null before OnCreate makes the labels and again after OnDestroy, so each
        // is tested.
        for (QLabel* label : StatusLabel)
            if (label) label->setVisible(show);
    }
    void RefreshMenus() override { view_.RefreshMenus(); }

private:
    CSumrekaiView& view_;
};

}  // namespace

void CSumrekaiView::SetMode(GameModeValue mode) {
    // The screen holds just a reference to the view and lives for this one call.
    ViewModeScreen screen(*this);
    ChangeMode(GameMode, mode, screen);
}
