#pragma once
// Recovery copies: while a text is changed and not saved, its last state is kept in the user's
// state folder ($XDG_STATE_HOME/velumar/recover, else ~/.local/state/velumar/recover), so that a
// kill or a crash loses at most the last seconds of typing. The copy exists, empty, as long as the
// file is open and is locked while its program runs: it also tells a second program that the file
// is being edited. Named after the file's whole path and the program's process number
// ("%home%ute%BRIEF.TXT~4711").
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

/// The folder of the recovery copies; made (0700) when missing by RecoveryCopy::Open.
std::string RecoveryFolder();

/// One program's recovery copy of one open file.
class RecoveryCopy {
public:
    RecoveryCopy() = default;
    /// Removes the copy.
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    /// Makes the empty, locked copy for the file at dosPath (a DOS path); false when the state
    /// folder cannot take it (the text is then edited without one).
    bool Open(std::string_view dosPath);
    /// Makes parts, one after the other, the copy's contents: written whole under a temporary name,
    /// locked, then put in the copy's place, so the copy is never half written. The copy is then
    /// safe from the program's end, however it ends; Flush puts it on the disk.
    bool Write(std::initializer_list<std::string_view> parts);
    /// Puts the copy last written, and its name, on the disk, so that it outlives the machine's
    /// end (a power cut) too.
    void Flush();
    /// Empties the copy: the text is saved or given up.
    void Clear();
    /// Removes the copy and its lock.
    void Close();
    /// Whether Open made a copy.
    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
    bool empty_ = true;
    bool unflushed_ = false; ///< written since the last Flush
};

/// A recovery copy of a file kept by another program.
struct RecoveryFound {
    std::string hostPath;   ///< the copy
    int process = 0;        ///< the program that kept it
    bool inUse = false;     ///< that program still runs and has the file open
    std::uint64_t size = 0; ///< 0: the text was unchanged or saved
    std::time_t written = 0;
};

/// The recovery copies of the file at dosPath kept by other programs than this one.
std::vector<RecoveryFound> FindRecoveryCopies(std::string_view dosPath);

/// Removes a copy whose program no longer runs: its text was taken over or given up.
void RemoveRecoveryCopy(const RecoveryFound& copy);

} // namespace dos
