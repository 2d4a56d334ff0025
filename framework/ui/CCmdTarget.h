#pragma once

#include <functional>
#include <map>
#include <vector>

namespace korvel {

class CCmdUI;

// Base of everything that handles commands: the application, the main frame, child frames,
// documents, views and the bar manager.
//
// A derived class fills its handler tables in its constructor:
//   OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
//   OnUpdateCommand(ID_FILE_NEW, [this](CCmdUI& ui) { ui.Enable(CanCreate()); });
// A later registration for the same id replaces the earlier one; a single id wins over a range.
// OnCommandEx handlers return false to let the command go on to the next target of the route
// (used, for example, to reset a toolbar before the main frame toggles it).
//
// The router (CCommandRouter) offers a command to the targets of its route in order and stops at
// the first target whose handler took it.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget();

    // Runs this target's handler of the command. False when there is none or when the handler
    // let the command go on.
    virtual bool OnCmdMsg(int id);
    // Runs this target's state handler. False when there is none or when it called
    // CCmdUI::ContinueRouting.
    virtual bool OnUpdateCmdUI(CCmdUI& ui);

    virtual bool HasCommandHandler(int id) const;
    virtual bool HasUpdateHandler(int id) const;

protected:
    void OnCommand(int id, std::function<void()> handler);
    void OnCommandEx(int id, std::function<bool(int)> handler);
    void OnCommandRange(int first, int last, std::function<void(int)> handler);
    void OnUpdateCommand(int id, std::function<void(CCmdUI&)> handler);
    void OnUpdateCommandRange(int first, int last, std::function<void(CCmdUI&)> handler);

private:
    template <class Fn> struct Range {
        int first;
        int last;
        Fn fn;
    };
    using CommandFn = std::function<bool(int)>;
    using UpdateFn = std::function<void(CCmdUI&)>;

    const CommandFn* FindCommand(int id) const;
    const UpdateFn* FindUpdate(int id) const;

    std::map<int, CommandFn> m_commands;
    std::vector<Range<CommandFn>> m_commandRanges;
    std::map<int, UpdateFn> m_updates;
    std::vector<Range<UpdateFn>> m_updateRanges;
};

} // namespace korvel
