/*
 * Defines both strings once, so all editors share the same copy.
 */
#include "editor/SearchData.h"

std::string FindStr;
std::string ReplaceStr;
