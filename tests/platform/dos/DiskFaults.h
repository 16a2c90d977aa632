#pragma once
// Disk faults for one test: replaced disk calls, and a critical-error handler that records what it is
// asked and answers from a list.
#include "platform/dos/CriticalError.h"
#include "platform/dos/SaveCalls.h"

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dos_testing {

/// While it lives, dos::detail::Calls may be changed freely and critical errors are recorded; both
/// are put back when it ends.
class DiskFaults {
public:
    DiskFaults() : saved_(dos::detail::Calls) {
        current_ = this;
        dos::CriticalErrorHandler = Record;
    }
    ~DiskFaults() {
        dos::detail::Calls = saved_;
        dos::CriticalErrorHandler = nullptr;
        current_ = nullptr;
    }
    DiskFaults(const DiskFaults&) = delete;
    DiskFaults& operator=(const DiskFaults&) = delete;

    /// The critical errors asked about so far, as code and drive.
    std::vector<std::pair<int, std::string>> asked;
    /// The answers to give, in order; Fail once they have run out.
    std::vector<dos::CriticalAnswer> answers;

private:
    static dos::CriticalAnswer Record(int code, std::string_view where) {
        DiskFaults& self = *current_;
        const std::size_t n = self.asked.size();
        self.asked.emplace_back(code, std::string(where));
        return n < self.answers.size() ? self.answers[n] : dos::CriticalAnswer::Fail;
    }

    static inline DiskFaults* current_ = nullptr;
    dos::detail::SaveCalls saved_;
};

/// call, except that its first `times` uses fail with error.
template <typename R, typename... Args>
std::function<R(Args...)> FailFirst(std::function<R(Args...)> call, int error, int times = 1) {
    return [call = std::move(call), error, left = std::make_shared<int>(times)](Args... args) -> R {
        if (*left > 0) {
            --*left;
            errno = error;
            return -1;
        }
        return call(args...);
    };
}

} // namespace dos_testing
