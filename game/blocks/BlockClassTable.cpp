/*
 * Turns a block type name into a function that builds the matching class. Find scans a constexpr
 * array of name and function pairs, and the caller runs the returned function with an id to get a
 * new block that it owns. A class is reachable only through a row in that array, whose size is
 * written in its type: a 27th row does not compile until the 26 is raised. Nothing here changes at
 * run time, so lookups need no lock.
 */
#include "game/blocks/BlockClassTable.h"

#include <array>
#include <utility>

#include "game/blocks/Block_Air.h"
#include "game/blocks/Block_Bed.h"
#include "game/blocks/Block_BedUp.h"
#include "game/blocks/Block_Box.h"
#include "game/blocks/Block_CandyCane_Green.h"
#include "game/blocks/Block_CandyCane_Red.h"
#include "game/blocks/Block_Candy_A.h"
#include "game/blocks/Block_Candy_B.h"
#include "game/blocks/Block_Candy_C.h"
#include "game/blocks/Block_Candy_D.h"
#include "game/blocks/Block_Candy_E.h"
#include "game/blocks/Block_ChristmasTree_A.h"
#include "game/blocks/Block_ChristmasTree_B.h"
#include "game/blocks/Block_ChristmasTree_C.h"
#include "game/blocks/Block_ChristmasTree_Leaves.h"
#include "game/blocks/Block_CraftTable.h"
#include "game/blocks/Block_Door.h"
#include "game/blocks/Block_DoorUp.h"
#include "game/blocks/Block_GiftBox_Green.h"
#include "game/blocks/Block_GiftBox_Red.h"
#include "game/blocks/Block_GingerbreadMan.h"
#include "game/blocks/Block_Glass.h"
#include "game/blocks/Block_LeavesOak.h"
#include "game/blocks/Block_Smelter.h"
#include "game/blocks/Block_Torch.h"
#include "game/blocks/Block_Water.h"

namespace Qub {

namespace {

// Gives each class a plain function of the same signature, because the address of a C++
// constructor cannot be taken. T must be constructible from the id.
template <class T>
std::unique_ptr<Block> Make(uint32_t id) {
  // The unique_ptr to T converts to one to Block here, which compiles only if T derives from
  // Block.
  return std::make_unique<T>(id);
}

// Names without the "Block_" prefix, as the tables' BlockType gives them.
constexpr std::array<std::pair<std::string_view, BlockClassTable::Constructor>, 26> classes = {{
    {"Air", &Make<Block_Air>},
    {"Glass", &Make<Block_Glass>},
    {"LeavesOak", &Make<Block_LeavesOak>},
    {"Torch", &Make<Block_Torch>},
    {"Water", &Make<Block_Water>},
    {"CraftTable", &Make<Block_CraftTable>},
    {"Box", &Make<Block_Box>},
    {"Bed", &Make<Block_Bed>},
    {"BedUp", &Make<Block_BedUp>},
    {"Smelter", &Make<Block_Smelter>},
    {"Door", &Make<Block_Door>},
    {"DoorUp", &Make<Block_DoorUp>},
    {"ChristmasTree_Leaves", &Make<Block_ChristmasTree_Leaves>},
    {"ChristmasTree_A", &Make<Block_ChristmasTree_A>},
    {"ChristmasTree_B", &Make<Block_ChristmasTree_B>},
    {"ChristmasTree_C", &Make<Block_ChristmasTree_C>},
    {"Candy_A", &Make<Block_Candy_A>},
    {"Candy_B", &Make<Block_Candy_B>},
    {"Candy_C", &Make<Block_Candy_C>},
    {"Candy_D", &Make<Block_Candy_D>},
    {"Candy_E", &Make<Block_Candy_E>},
    {"CandyCane_Green", &Make<Block_CandyCane_Green>},
    {"CandyCane_Red", &Make<Block_CandyCane_Red>},
    {"GiftBox_Green", &Make<Block_GiftBox_Green>},
    {"GiftBox_Red", &Make<Block_GiftBox_Red>},
    {"GingerbreadMan", &Make<Block_GingerbreadMan>},
}};

}  // namespace

// Compares names one by one and case-sensitively: "Door" gives the function for Block_Door, while
// "door" or "Block_Door" matches no row.
BlockClassTable::Constructor BlockClassTable::Find(std::string_view blockType) {
  for (const auto& [name, make] : classes) {
    if (name == blockType) return make;
  }
  // An unknown name is not logged here, so the caller has to check for null before calling the
  // result.
  return nullptr;
}

}  // namespace Qub
