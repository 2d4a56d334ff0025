#include "framework/ui/IDialogs.h"

#include "framework/ui/CQtDialogs.h"

namespace korvel {

namespace {

std::unique_ptr<IDialogs>& Installed() {
    static std::unique_ptr<IDialogs> dialogs;
    return dialogs;
}

} // namespace

IDialogs& UiDialogs() {
    std::unique_ptr<IDialogs>& d = Installed();
    if (!d)
        d = std::make_unique<CQtDialogs>();
    return *d;
}

std::unique_ptr<IDialogs> InstallUiDialogs(std::unique_ptr<IDialogs> dialogs) {
    std::unique_ptr<IDialogs> previous = std::move(Installed());
    Installed() = std::move(dialogs);
    return previous;
}

} // namespace korvel
