// The readers that open a file themselves (the help file, the configuration's line reader, the
// printer driver) on a file of any bytes: no crash, and the help file reads as its bytes do.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/dos/DosPath.h"
#include "platform/ui/help/HelpFile.h"
#include "print/ConfigFile.h"
#include "print/PrinterDriverFile.h"
#include "print/PrinterSettings.h"
#include "print/TextLineReader.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// One file for the whole run, in a folder of its own that goes when the run ends.
std::string Folder;

const std::string& FilePath() {
    static const std::string path = [] {
        Folder = "/tmp/velumar-fuzz-XXXXXX";
        Check(mkdtemp(Folder.data()) != nullptr);
        std::atexit([] {
            unlink((Folder + "/INPUT.DAT").c_str());
            rmdir(Folder.c_str());
        });
        return Folder + "/INPUT.DAT";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FILE* out = std::fopen(FilePath().c_str(), "wb");
    Check(out != nullptr);
    Check(std::fwrite(data, 1, size, out) == size);
    std::fclose(out);
    const std::string dosPath = dos::ToDosPath(FilePath());

    THelpFile opened, loaded;
    Check(opened.Open(dosPath) == loaded.Load(bytes));
    Check(opened.Contexts() == loaded.Contexts());

    TextLineReader reader;
    Check(reader.Open(dosPath));
    TPrinterSettings settings;
    ReadConfiguration(reader, settings);

    Check(LoadPrinterDriver(dosPath));
    return 0;
}
