#pragma once
// The SOUND and VIDEO system variables of a media alias ("qzsound", "qzsound2",
// "qzvideo"): STATUS, LÄUFT, SPIELDAUER, POSITION, LAUTSTÄRKE and
// MASTERLAUTSTÄRKE(line[,device]) are read, POSITION, LAUTSTÄRKE and (for SOUND)
// MASTERLAUTSTÄRKE written; any other item is read as "status <alias> <item>".
// Numbers carry the user's decimal separator.
#include <string>

namespace qz {

class Mixer;

// property: upper-cased, perhaps with "(argument)"; arguments: the text after a blank.
std::string SubstMediaProps(const std::string& property, const std::string& arguments,
                            const std::string& alias, Mixer& mixer);
void SetMediaProps(const std::string& property, const std::string& arguments,
                   const std::string& value, const std::string& alias, Mixer& mixer);

}  // namespace qz
