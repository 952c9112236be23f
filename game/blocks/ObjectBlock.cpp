#include "game/blocks/ObjectBlock.h"

namespace Qub {

// The upper door half and the second bed half use the empty model: the main halves draw them.
const std::unordered_map<uint32_t, std::string> ObjectBlock::map = {
    {130, "BoxBlock"},        {131, "BedBlock"},        {132, "SmelterBlock"},
    {35, "TorchBlock"},       {133, "DoorBlock"},       {134, "Empty"},
    {135, "Empty"},           {36, "CashRegister"},     {38, "Candy_A"},
    {39, "Candy_B"},          {40, "Candy_C"},          {41, "Candy_D"},
    {42, "Candy_E"},          {43, "ChristmasTree_A"},  {44, "ChristmasTree_B"},
    {45, "ChristmasTree_C"},  {47, "CandyCane_Green"},  {48, "CandyCane_Red"},
    {49, "GingerbreadMan"},   {50, "GiftBox_Green"},    {51, "GiftBox_Red"}};

}  // namespace Qub
