#include "tools/DosShell.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/dos/DosVersion.h"
#include "platform/dos/EnvBlock.h"
#include "platform/dos/Exec.h"
#include "platform/ui/core/TProgram.h"

namespace {

constexpr std::string_view PromptMark = "[VELUMAR] ";

// Written like DOS writes to handle 1: as it is.
void WriteToStandardOutput(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::vector<std::string>::iterator FindVariable(std::vector<std::string>& environment,
                                                std::string_view name) {
    for (auto it = environment.begin(); it != environment.end(); ++it)
        if (it->size() > name.size() && it->starts_with(name) && (*it)[name.size()] == '=') return it;
    return environment.end();
}

// POSIX shells show PS1, not PROMPT: the mark goes into the child's PS1 as well. Bash start-up
// files usually set PS1 anew, so bash also gets a prompt command that puts the mark back. A prompt
// command of the user's own is kept and runs first: it may set PS1 anew itself.
void MarkPosixPrompt(std::string_view comspec, std::vector<std::string>& environment) {
    const std::string_view name = comspec.substr(comspec.find_last_of('\\') + 1);
    constexpr std::array<std::string_view, 7> posixShells{"sh", "bash", "dash", "zsh", "ksh", "mksh", "ash"};
    if (std::find(posixShells.begin(), posixShells.end(), name) == posixShells.end()) return;
    const auto ps1 = FindVariable(environment, "PS1");
    const std::string marked =
        "PS1=" + std::string(PromptMark) + (ps1 == environment.end() ? "$ " : ps1->substr(4));
    if (ps1 == environment.end())
        environment.push_back(marked);
    else
        *ps1 = marked;
    if (name != "bash") return;
    constexpr std::string_view markAgain =
        R"(case $PS1 in "[VELUMAR] "*) ;; *) PS1="[VELUMAR] $PS1" ;; esac)";
    const auto command = FindVariable(environment, "PROMPT_COMMAND");
    if (command == environment.end())
        environment.push_back("PROMPT_COMMAND=" + std::string(markAgain));
    else
        *command += "\n" + std::string(markAgain);
}

} // namespace

bool ShellPromptMarked(int dosMajor, bool drDos, std::string_view comspec) {
    if (dosMajor < 5 && !drDos) return false;
    return comspec.find("PTS") == std::string_view::npos;
}

void RunDosShell() {
    TProgram* application = TProgram::Application;
    const dos::ExecHooks hooks{[application] {
                                   if (application != nullptr) application->Suspend();
                                   // The shell's prompt starts on a line of its own.
                                   WriteToStandardOutput(
                                       "Geben Sie EXIT ein, um zu VELUMAR zurückzukehren...\n");
                               },
                               [application] {
                                   if (application != nullptr) application->Resume();
                               }};
    const bool marked =
        ShellPromptMarked(dos::DosMajorVersion(), dos::IsDrDos(), dos::GetMasterEnvVar("COMSPEC"));
    const std::string prompt = dos::MasterEnvironment().Get("PROMPT");
    if (marked) dos::SetMasterEnvVar("PROMPT=" + std::string(PromptMark) + prompt);
    const std::string comspec = dos::GetMasterEnvVar("COMSPEC");
    std::vector<std::string> environment = dos::MasterEnvironment().ChildEnvironment();
    if (marked) MarkPosixPrompt(comspec, environment);
    // A shell that cannot be started is not reported: the editor simply comes back.
    dos::Exec(comspec, {}, environment, hooks);
    if (marked) dos::SetMasterEnvVar("PROMPT=" + prompt);
}
