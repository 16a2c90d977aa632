#pragma once
// DOS character devices on the host: NUL discards, PRN and LPT1-LPT3 go to the print spooler
// (`lp -o raw`, the bytes on its standard input) or, without one, to a printer device file, AUX and
// COM1-COM4 to the serial ports; CON is refused. Device errors go through the critical-error hook.
#include <string>
#include <string_view>

namespace dos {

/// Where the bytes written to a device go on the host.
struct DeviceRoute {
    enum class Kind {
        Discard,    ///< NUL: nothing is kept
        Spooler,    ///< one raw job for `lp`, handed over when the device is closed
        DeviceFile, ///< written straight to hostPath
        Refused,    ///< not available on the host (CON)
    };
    Kind kind = Kind::Refused;
    std::string hostPath; ///< the device file, or the spooler program found on PATH
    std::string printer;  ///< the spooler's destination (VLM_LPT1 to VLM_LPT3), empty for its default
};

/// The route of a device as DeviceName names it. LPTn (PRN is LPT1) goes to `lp` when PATH holds one,
/// to the destination named by VLM_LPTn when set, else to usb/lp(n-1) or lp(n-1) in the device
/// directory; COMn (AUX is COM1) to ttyS(n-1) there.
DeviceRoute RouteOfDevice(std::string_view device);

/// Opens a device for writing only (reading one gives 5). A device file that fails to open asks the
/// critical-error hook until it opens or the answer is Fail (then 19 + the critical code). fd is the
/// open device file, or -1 for NUL and the spooler.
int OpenDevice(std::string_view device, bool forReading, DeviceRoute& route, int& fd);

/// Writes all of bytes to an open device file; errors ask the critical-error hook as OpenDevice does.
/// A device that takes nothing for the time-out (10 seconds) is not ready: Retry waits again.
int WriteDevice(int fd, std::string_view device, std::string_view bytes);

/// Runs the spooler of route with bytes on its standard input and only descriptors 0 to 2, once and
/// again while it fails and the critical-error hook answers Retry (not ready); Fail gives 21. A
/// spooler that takes nothing, or has not ended, for the time-out after the last byte it took or
/// after its input was closed is not ready too: Retry waits again, Fail ends it.
int SpoolJob(const DeviceRoute& route, std::string_view device, std::string_view bytes);

namespace detail {
/// The folder of the host's device files; tests point it at a folder of their own.
extern std::string DeviceDirectory;
/// How long a device or the spooler may keep the program waiting before it counts as not ready;
/// tests shorten it.
extern int DeviceTimeoutMs;
} // namespace detail

} // namespace dos
