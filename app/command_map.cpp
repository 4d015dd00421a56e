/*
 * Keeps handlers as id ranges in one list, an entry carrying either a command handler or an update
 * handler. A lookup scans that list from the front, so of two entries covering an id the one
 * registered first wins. A route asks its targets' maps in order, first for the update that
 * settles the state, then for the handler to run.
 */
#include "app/command_map.h"

void CommandMap::On(int id, std::function<void()> handler) {
    // The wrapper drops the id, so a handler without parameters fits the common Handler type.
    entries_.push_back({id, id, [h = std::move(handler)](int) { h(); }, {}});
}

void CommandMap::OnRange(int first, int last, Handler handler) {
    entries_.push_back({first, last, std::move(handler), {}});
}

void CommandMap::OnUpdate(int id, UpdateHandler handler) {
    OnUpdateRange(id, id, std::move(handler));
}

void CommandMap::OnUpdateRange(int first, int last, UpdateHandler handler) {
    entries_.push_back({first, last, {}, std::move(handler)});
}

const CommandMap::Handler* CommandMap::FindCommand(int id) const {
    for (auto& e : entries_)
        if (e.onCommand && id >= e.first && id <= e.last) return &e.onCommand;
    return nullptr;
}

const CommandMap::UpdateHandler* CommandMap::FindUpdate(int id) const {
    for (auto& e : entries_)
        if (e.onUpdate && id >= e.first && id <= e.last) return &e.onUpdate;
    return nullptr;
}

bool CommandRoute::Update(CCmdUI& ui) const {
    for (const CommandMap* t : targets) {
        if (!t) continue;
        if (const auto* u = t->FindUpdate(ui.Id())) {
            (*u)(ui);
            return ui.Enabled();
        }
    }
    bool handled = false;
    for (const CommandMap* t : targets)
        if (t && t->FindCommand(ui.Id())) handled = true;
    // A CCmdUI starts enabled, so an id that no target handles has to be greyed explicitly.
    ui.Enable(handled);
    return handled;
}

bool CommandRoute::Run(int id) const {
    CCmdUI ui(id);
    if (!Update(ui)) return false;
    for (const CommandMap* t : targets) {
        if (!t) continue;
        if (const auto* h = t->FindCommand(id)) {
            // Copied: a handler may rebuild the map it came from (the frame's menu does).
            CommandMap::Handler run = *h;
            run(id);
            return true;
        }
    }
    return false;
}
