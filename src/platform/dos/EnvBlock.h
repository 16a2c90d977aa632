#pragma once
// The master environment block: the variables the program and its child programs share, kept as
// DOS keeps them (CP437 "NAME=value" texts, each ending in a zero byte, one more zero byte after
// the last) in a block of fixed capacity.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

/// Bytes a block made from the host's environment has beyond its used size (rounded up to 16).
constexpr std::size_t EnvReserve = 1024;

class EnvBlock {
public:
    /// A block holding entries (CP437 "NAME=value") in a room of capacity bytes; entries that do
    /// not fit are left out.
    EnvBlock(const std::vector<std::string>& entries, std::size_t capacity);
    /// The host's environment in CP437, PATH in DOS form, with EnvReserve bytes to spare.
    static EnvBlock FromHost();

    /// Sets, replaces or removes one variable ("NAME=value", the name upper-cased, an empty value
    /// removes); changes nothing when the text has no name or the block no room for it.
    void Set(std::string_view assignment);
    /// The value of the first entry named name exactly, empty when there is none.
    std::string Get(std::string_view name) const;
    /// Offset of the zero byte that ends the list (0 for an empty block).
    std::size_t End() const;
    /// The room of the block in bytes.
    std::size_t Capacity() const { return bytes_.size(); }
    /// The block's bytes up to and including the zero byte that ends the list.
    std::string_view Bytes() const { return std::string_view(bytes_).substr(0, End() + 1); }
    /// The variables as a child program gets them: UTF-8 "NAME=value", the first entry of each
    /// name only, PATH in host form; a variable still as it came from the host keeps its exact text.
    std::vector<std::string> ChildEnvironment() const;

private:
    struct HostVariable {
        std::string value; ///< the CP437 value the block started with
        std::string entry; ///< the host's own "NAME=value"
    };

    std::string bytes_;
    std::map<std::string, HostVariable, std::less<>> host_;
};

/// The one master environment of the program, made from the host's environment on first use.
EnvBlock& MasterEnvironment();

/// Set on the master environment: the shell's way to pass PROMPT to the command interpreter.
void SetMasterEnvVar(std::string_view assignment);

/// A variable of the master environment in CP437; COMSPEC falls back to SHELL, then to /bin/sh,
/// in DOS form, as GetEnv does.
std::string GetMasterEnvVar(std::string_view name);

} // namespace dos
