/*
 * Keeps a target's command and state handlers in two pairs of tables, one by single id and one by
 * range, and runs the handler that matches an id. Registration fills the tables; OnCmdMsg and
 * OnUpdateCmdUI look up, copy and call, and their result tells the caller whether the command was
 * dealt with here.
 */
#include "framework/ui/CCmdTarget.h"

#include "framework/ui/CCmdUI.h"

namespace korvel {

CCmdTarget::~CCmdTarget() = default;

void CCmdTarget::OnCommand(int id, std::function<void()> handler) {
    // Wrapped to return true, so that a plain handler always ends the routing and shares one table
    // with OnCommandEx handlers.
    m_commands[id] = [fn = std::move(handler)](int) {
        fn();
        return true;
    };
}

void CCmdTarget::OnCommandEx(int id, std::function<bool(int)> handler) {
    m_commands[id] = std::move(handler);
}

void CCmdTarget::OnCommandRange(int first, int last, std::function<void(int)> handler) {
    // Ranges are appended and never replaced; overlaps are settled at lookup. Both ends are
    // inclusive.
    m_commandRanges.push_back({first, last, [fn = std::move(handler)](int id) {
                                   fn(id);
                                   return true;
                               }});
}

void CCmdTarget::OnUpdateCommand(int id, std::function<void(CCmdUI&)> handler) {
    m_updates[id] = std::move(handler);
}

void CCmdTarget::OnUpdateCommandRange(int first, int last, std::function<void(CCmdUI&)> handler) {
    m_updateRanges.push_back({first, last, std::move(handler)});
}

const CCmdTarget::CommandFn* CCmdTarget::FindCommand(int id) const {
    if (auto it = m_commands.find(id); it != m_commands.end())
        return &it->second;
    // The latest range registered wins.
    for (auto it = m_commandRanges.rbegin(); it != m_commandRanges.rend(); ++it)
        if (id >= it->first && id <= it->last)
            return &it->fn;
    return nullptr;
}

const CCmdTarget::UpdateFn* CCmdTarget::FindUpdate(int id) const {
    if (auto it = m_updates.find(id); it != m_updates.end())
        return &it->second;
    // Searched backwards as for commands: with 100 to 200 registered first and 150 to 160 later,
    // id 155 gets the later handler and 120 the earlier.
    for (auto it = m_updateRanges.rbegin(); it != m_updateRanges.rend(); ++it)
        if (id >= it->first && id <= it->last)
            return &it->fn;
    return nullptr;
}

bool CCmdTarget::HasCommandHandler(int id) const {
    return FindCommand(id) != nullptr;
}

bool CCmdTarget::HasUpdateHandler(int id) const {
    return FindUpdate(id) != nullptr;
}

bool CCmdTarget::OnCmdMsg(int id) {
    const CommandFn* fn = FindCommand(id);
    if (!fn)
        return false;
    // A copy: the handler may replace its own table entry.
    CommandFn call = *fn;
    return call(id);
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI& ui) {
    const UpdateFn* fn = FindUpdate(ui.Id());
    if (!fn)
        return false;
    // Copied for the same reason as in OnCmdMsg.
    UpdateFn call = *fn;
    // Reset before the call, so the result reflects this handler's request and not one left by an
    // earlier target.
    ui.ResetContinue();
    call(ui);
    return !ui.ContinueRequested();
}

} // namespace korvel
