#pragma once
// The game's texts in the language it shows: English unless the start-up
// language check (or the player's setting) chose Chinese, in the script that
// it named. The translations live in the catalogues of po/ (texts/catalogue.h);
// xgettext finds the texts by these names (keywords Tr, TrC:1c,2 and N_).
#include <string>

#include "texts/catalogue.h"

// The language of the texts now, from StartState.LangZhFlag and StartState.LangHansFlag.
texts::Language GameLanguage();
// A text of the game in that language.
const char* Tr(const char* english);
// The same for a text whose English alone says too little ("Next" level or "Next" step).
const char* TrC(const char* context, const char* english);
// The text with its "%s" replaced by `value`: the translation decides where the value goes.
std::string Filled(const char* text, const std::string& value);
// Marks a text kept in a table for a later Tr(): it is the text itself.
constexpr const char* N_(const char* english) { return english; }
// The end of a lettered picture's name in that language: "Menu/title" + PictureSuffix().
const char* PictureSuffix();
