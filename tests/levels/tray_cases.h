#pragma once
// The tray's edge cases as steps of arrivals and waits, with what must follow.
// The tray model and the real board both play them.
#include <string>
#include <vector>

namespace tray_cases {

constexpr int A = 1, B = 17, C = 33, D = 49, E = 5, F = 21;

struct Step {
  int face = 0;          // a tile of this face arrives; 0 for a wait
  float seconds = 0.0f;  // the wait
};

struct Case {
  std::string what;
  std::vector<Step> steps;
  std::vector<int> left;  // faces in the tray at the end, slot 0 first
  int finalFlag = 0;      // 1 won, 9 lost
};

inline Step Arrive(int face) { return {face, 0.0f}; }
inline Step Wait(float s) { return {0, s}; }

inline std::vector<Case> Cases() {
  return {
      {"a triple among five closes up in order", {Arrive(A), Arrive(B), Arrive(A), Arrive(C), Arrive(A), Wait(1.0f)}, {B, C}},
      {"one check removes two triples from a full tray",
       {Arrive(A), Arrive(A), Arrive(B), Arrive(B), Arrive(A), Arrive(B), Wait(1.0f)}, {}},
      {"six without a triple lose at the check",
       {Arrive(A), Arrive(B), Arrive(C), Arrive(D), Arrive(E), Arrive(F), Wait(1.0f)}, {A, B, C, D, E, F}, 9},
      {"no loss before the check has run",
       {Arrive(A), Arrive(B), Arrive(C), Arrive(D), Arrive(E), Arrive(F), Wait(0.7f)}, {A, B, C, D, E, F}},
      {"a fourth equal face stays and moves to slot 0", {Arrive(A), Arrive(A), Arrive(A), Arrive(A), Wait(1.0f)}, {A}},
      {"quick arrivals push the check back",
       {Arrive(A), Arrive(A), Wait(0.5f), Arrive(A), Wait(0.5f), Arrive(B), Wait(0.5f)}, {A, A, A, B}},
      {"the pushed-back check still comes",
       {Arrive(A), Arrive(A), Wait(0.5f), Arrive(A), Wait(0.5f), Arrive(B), Wait(0.8f)}, {B}},
      {"two tiles start no check", {Arrive(A), Arrive(A), Wait(2.0f)}, {A, A}},
      {"a seventh tile finds the tray full",
       {Arrive(A), Arrive(B), Arrive(C), Arrive(D), Arrive(E), Arrive(F), Arrive(A), Wait(0.5f)}, {A, B, C, D, E, F}},
      {"the last triple wins half a second later", {Arrive(A), Arrive(A), Arrive(A), Wait(0.8f), Wait(0.5f)}, {}, 1},
      {"no win before the half second", {Arrive(A), Arrive(A), Arrive(A), Wait(0.8f), Wait(0.3f)}, {}},
  };
}

// Tiles a case needs on the board: one per arrival.
inline std::vector<int> Faces(const Case& c) {
  std::vector<int> faces;
  for (const Step& s : c.steps)
    if (s.face != 0) faces.push_back(s.face);
  return faces;
}

}  // namespace tray_cases
