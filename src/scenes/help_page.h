#pragma once
// The menu's help page: the rules in five numbered steps over the picture of a
// match, and the controls of the device the player used last, with Close.
#include <vector>

#include "engine/core/scene.h"
#include "texts/catalogue.h"

class MenuScript;

// A paragraph of the page, laid out with as many lines as its text has line feeds, none more.
struct HelpParagraph {
  const char* english;
  float fontSize;  // reference units
  float width;     // the room across: a longer line would break and run into the next paragraph
};

// Every paragraph of the page in a language: the steps, then each device's controls.
std::vector<HelpParagraph> HelpParagraphs(texts::Language language);

struct HelpPageParts {
  eng::GameObject* dim = nullptr;   // covers the menu while the page shows
  eng::GameObject* page = nullptr;  // "HelpImage": the card, hidden at the start
};

HelpPageParts BuildHelpPage(eng::Scene& scene, eng::GameObject* canvas, MenuScript* menu);
