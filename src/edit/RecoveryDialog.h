#pragma once
// The offer of a recovery copy that a Velumar left when it was killed or crashed.
#include <cstdint>
#include <string>

/// "Für FILE gibt es eine Wiederherstellungskopie vom TIME. Wiederherstellen?" with "~J~a" (the
/// default), "~N~ein" and "~A~nzeigen"; Anzeigen shows the start of the copy and asks again.
/// names: the file, the copy's DOS path, the time it was written. cmYes, cmNo, or cmCancel on Esc.
std::uint16_t OfferRecoveryCopy(const std::string names[3]);
