/*
 * Keeps environment variables as DOS does, in a block of fixed size: entries "NAME=value", each
 * closed by a zero byte, with one more zero after the last. FromHost fills it from the process's
 * environment and also remembers each original host entry; Set and Get work on the bytes alone,
 * and ChildEnvironment turns the block back into host entries for a child process. PATH and
 * COMSPEC are held in DOS form and converted on the way out. One shared block, built at its first
 * use, serves the functions for the master environment.
 */
#include "platform/dos/EnvBlock.h"

#include "platform/dos/DosName.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/Environment.h"
#include "platform/text/Cp437.h"

#include <algorithm>
#include <optional>
#include <set>

extern char** environ;

namespace dos {

namespace {

// PATH and COMSPEC live in the block in DOS form, as GetEnv offers them.
bool IsPathVariable(std::string_view name) {
    return name == "PATH" || name == "COMSPEC";
}

// One DOS path in host form; a relative one keeps its place relative to the current directory.
std::optional<std::string> HostPathOf(std::string_view dosPath) {
    // Only a path with a drive is resolved against the file tree, and on a drive other than C: it
    // yields none. Without a drive the names keep their spelling.
    if (dosPath.size() >= 2 && dosPath[1] == ':') return ToHostPath(dosPath);
    std::string path = HostTextOf(dosPath);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// A ';'-separated DOS search path as a ':'-separated host one; entries on other drives are dropped.
std::string HostSearchPath(std::string_view dosPath) {
    std::string out;
    std::size_t start = 0;
    while (start <= dosPath.size()) {
        std::size_t end = dosPath.find(';', start);
        if (end == std::string_view::npos) end = dosPath.size();
        if (end > start) {
            if (std::optional<std::string> dir = HostPathOf(dosPath.substr(start, end - start))) {
                if (!out.empty()) out += ':';
                out += *dir;
            }
        }
        start = end + 1;
    }
    return out;
}

std::string HostValueOf(std::string_view name, std::string_view value) {
    if (name == "PATH") return HostSearchPath(value);
    // A COMSPEC on another drive has no host path and becomes empty.
    if (name == "COMSPEC") return HostPathOf(value).value_or(std::string());
    return text::Cp437ToHost(value);
}

std::size_t RoundUpToParagraph(std::size_t size) {
    // Rounds up to a multiple of 16: 100 gives 115 / 16 = 7, hence 112.
    return (size + 15) / 16 * 16;
}

} // namespace

// The block starts out all zeros, so the closing bytes need no writing. An entry that does not fit
// is skipped, and a shorter one after it may still go in. No entry may be empty, since its lone
// zero byte would read as the end of the list.
EnvBlock::EnvBlock(const std::vector<std::string>& entries, std::size_t capacity) : bytes_(capacity, '\0') {
    std::size_t end = 0;
    for (const std::string& entry : entries) {
        // The list's end needs one zero byte after the last entry's own.
        if (end + entry.size() + 2 > capacity) continue;
        bytes_.replace(end, entry.size(), entry);
        end += entry.size() + 1;
    }
}

EnvBlock EnvBlock::FromHost() {
    std::vector<std::string> entries;
    std::map<std::string, HostVariable, std::less<>> host;
    // Starts at 1 for the zero byte that ends the list.
    std::size_t used = 1;
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
        const std::string_view hostEntry(*variable);
        const std::size_t equals = hostEntry.find('=');
        if (equals == 0 || equals == std::string_view::npos) continue;
        const std::string name = text::HostToCp437(hostEntry.substr(0, equals));
        // Of several host entries with the same name, the first one counts.
        if (host.contains(name)) continue;
        std::string value =
            IsPathVariable(name) ? GetEnv(name) : text::HostToCp437(hostEntry.substr(equals + 1));
        // This copies value, so it has to come before the move into host below.
        entries.push_back(name + '=' + value);
        used += entries.back().size() + 1;
        host.emplace(name, HostVariable{std::move(value), std::string(hostEntry)});
    }
    // EnvReserve is the room beyond the initial contents, which later calls of Set can use; the
    // block does not grow.
    EnvBlock block(entries, RoundUpToParagraph(used) + EnvReserve);
    block.host_ = std::move(host);
    return block;
}

// Gives the offset of the zero byte that ends the list, which is where the next entry goes. For
// "A=1" and "B=2" the walk goes from 0 to 4 to 8. An empty list gives 0, and a walk that runs off
// a block without a closing zero gives its last byte.
std::size_t EnvBlock::End() const {
    std::size_t pos = 0;
    while (pos < bytes_.size() && bytes_[pos] != '\0') {
        const std::size_t zero = bytes_.find('\0', pos);
        pos = zero == std::string::npos ? bytes_.size() : zero + 1;
    }
    return pos < bytes_.size() || bytes_.empty() ? pos : bytes_.size() - 1;
}

// Puts the name in upper case (a to z only) and replaces or appends the entry; "NAME=" with
// nothing behind it removes the variable. Text without '=' or without a name is ignored, and so is
// a change that does not fit: the caller gets no sign of it.
void EnvBlock::Set(std::string_view assignment) {
    const std::size_t capacity = Capacity();
    const std::size_t end = End();
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0) return;
    std::string text(assignment);
    for (std::size_t i = 0; i < equals; ++i)
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
    // The prefix includes the '=', so PATH does not match an entry such as PATHX.
    const std::string_view prefix = std::string_view(text).substr(0, equals + 1);

    std::size_t valueLength = 0;
    std::size_t entryEnd = 0;
    for (std::size_t pos = 0; pos < end;) {
        const std::size_t zero = bytes_.find('\0', pos);
        if (std::string_view(bytes_).substr(pos, zero - pos).starts_with(prefix)) {
            // Only the value is counted, not the name or its zero byte. With "A=1" and "B=2" in 12
            // bytes, "B=22" asks for 8 + 4 + 2 - 1 = 13 and is refused, although 10 bytes would do
            // once the old entry was gone.
            valueLength = zero - pos - prefix.size();
            entryEnd = zero + 1;
            break;
        }
        pos = zero + 1;
    }
    // The old value's length is all that is subtracted: a change can be refused although it would
    // fit once the old entry is gone, as DOS refuses it.
    if (end + text.size() + 2 - valueLength > capacity) return;

    std::size_t write = end;
    if (valueLength > 0) {
        const std::size_t oldLength = prefix.size() + valueLength + 1;
        // Moves the later entries down over the old one; copying forwards is right for this
        // overlap because the target lies before the source. The new entry then goes to the end,
        // so changing a variable also changes its place in the list.
        std::copy(bytes_.begin() + static_cast<std::ptrdiff_t>(entryEnd),
                  bytes_.begin() + static_cast<std::ptrdiff_t>(end),
                  bytes_.begin() + static_cast<std::ptrdiff_t>(entryEnd - oldLength));
        write = end - oldLength;
    }
    // The two zeros close the entry and the list. They matter on removal too: after "A=" on "A=1"
    // and "B=2", the second entry has moved to 0 and its old copy at 4 would otherwise still be
    // read as an entry.
    const std::string tail = equals + 1 == text.size() ? std::string(2, '\0') : text + std::string(2, '\0');
    bytes_.replace(write, tail.size(), tail);
}

// Case counts in name, and the first matching entry wins. A missing variable and an empty one both
// give an empty string.
std::string EnvBlock::Get(std::string_view name) const {
    const std::size_t end = End();
    for (std::size_t pos = 0; pos < end;) {
        const std::size_t zero = bytes_.find('\0', pos);
        const std::string_view entry = std::string_view(bytes_).substr(pos, zero - pos);
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
            return std::string(entry.substr(name.size() + 1));
        pos = zero + 1;
    }
    return {};
}

std::vector<std::string> EnvBlock::ChildEnvironment() const {
    std::vector<std::string> environment;
    std::set<std::string, std::less<>> seen;
    const std::size_t end = End();
    for (std::size_t pos = 0; pos < end;) {
        const std::size_t zero = bytes_.find('\0', pos);
        const std::string_view entry = std::string_view(bytes_).substr(pos, zero - pos);
        pos = zero + 1;
        const std::size_t equals = entry.find('=');
        if (equals == 0 || equals == std::string_view::npos) continue;
        const std::string_view name = entry.substr(0, equals);
        const std::string_view value = entry.substr(equals + 1);
        // A child would see only one of two entries of a name; it gets the one the program reads.
        if (!seen.emplace(name).second) continue;
        const auto host = host_.find(name);
        // A value unchanged since FromHost goes out as the original host bytes, so it does not
        // depend on the conversion to code page 437 and back being exact. A changed or new one is
        // converted.
        if (host != host_.end() && host->second.value == value)
            environment.push_back(host->second.entry);
        else
            environment.push_back(text::Cp437ToHost(name) + '=' + HostValueOf(name, value));
    }
    return environment;
}

EnvBlock& MasterEnvironment() {
    // Built at the first call; changes made to the process's own environment after that do not
    // show up in it.
    static EnvBlock master = EnvBlock::FromHost();
    return master;
}

void SetMasterEnvVar(std::string_view assignment) {
    MasterEnvironment().Set(assignment);
}

std::string GetMasterEnvVar(std::string_view name) {
    std::string value = MasterEnvironment().Get(name);
    // Only an empty or missing COMSPEC gets a substitute, taken from SHELL or else /bin/sh, which
    // gives "C:\bin\sh".
    if (name != "COMSPEC" || !value.empty()) return value;
    const std::string shell = MasterEnvironment().Get("SHELL");
    return ToDosPath(shell.empty() ? std::string("/bin/sh") : text::Cp437ToHost(shell));
}

} // namespace dos
