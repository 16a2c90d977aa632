#pragma once
// The German words (code page 437, umlauts included) of the texts that the program benchmark and
// the training session page through and type into.
#include <cstddef>
#include <string>

namespace letter_text {

/// length characters of the words, from the start-th on (the words repeat).
inline std::string Line(std::size_t start, std::size_t length) {
    static const std::string words =
        "Sehr geehrte Frau M\x81ller, f\x81r Ihre Anfrage danken wir Ihnen sehr. "
        "Gr\x81\xE1"
        "e aus K\x94ln und viele W\x81nsche f\x81r das neue Jahr. ";
    std::string line;
    for (std::size_t i = start; line.size() < length; ++i)
        line += words[i % words.size()];
    return line;
}

} // namespace letter_text
