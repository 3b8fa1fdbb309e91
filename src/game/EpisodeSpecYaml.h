#pragma once
// An episode's field table as its episode.yaml states it, under `field:`. The bake checks
// the block with this reader and packs every episode's block into textfile/fieldData.yaml
// (a map from tag to block); the game reads that file when it reads its data files, and
// GAME_BASE::episodeSpec answers from it.
//
//   field:
//     cast:                  # cast member 1, 2, ...
//       - {spot: 859, bmp: 56, eventTag: 101501, talkMax: 2, facing: R}
//       - {spot: 863, bmp: 19, eventTag: 101505, talkMax: 1, solid: until step 2, hidden: true}
//     talkRules: [{cast: 5, state: 1, when: step = 1, use: 2}]
//     figures: [{spot: 723, facing: L}]           # section-2 figures, at most four; facing ""
//                                                 # keeps the picture as drawn
//     events: [{object: 518, startStat: 1}]       # stage events 1, 2, ...
//     items: 2
//     solidTags: [{tag: 991501, when: step < 2}]
//     stepActions: [{step: 2, op: startAlert, arg: 1}]
//     clearSwaps: [{cast: 1, figure: 1}]
//     warpStepMax: 3
//     ownTalks: [talk_1]     ownExits: [5]     playerBmp: 0
//     followUps: [{warpStep: 1, talk: talk_1}]   # the talk after a forced warp (warpStep 0: any)
//     mainMusic: true                            # the main tune fades in and out with the field
//     objectPictures: [{object: 194, picture: 195}]
//     talkTurns: [{talk: talk_4, way: 3}]        # the player turns after the talk's first row
//     itemSets: [{item: 4, fills: [4, 4, 4]}]    # an item that fills every slot at once
//     keepTransportTag: true                     # the filler talk leaves the tag alone
//     hideQuest: true                            # no quest line in the header
//
// A condition (`when`) is one of: always, step = N, step < N, step >= N, has item N,
// lacks item N, cleared, not cleared. A cast member's `solid` is one of: never, always,
// until clear, from step N, until step N. Unset keys take the defaults of EpisodeSpec.h.

#include <map>
#include <string>
#include <vector>

#include "game/EpisodeSpec.h"

namespace YAML {
class Node;
}

namespace episodespec {

// Reads one `field:` block; each fault is "line: message" (1-based lines of the file).
EpisodeSpec read(const YAML::Node& field, std::vector<std::string>& faults);

// One episode's entry of the packed file, as the bake writes it.
std::string pack(const std::string& tag, const YAML::Node& field);

// Reads the packed file's text: tag -> table. Faults as above.
std::map<std::string, EpisodeSpec> readPacked(const std::string& text, std::vector<std::string>& faults);

// Cond and SolidRule as the block writes them.
std::string condText(const Cond& c);
std::string solidText(const SolidRule& s);

}  // namespace episodespec
