// The removal rule of the second pile, cell by cell: the tiles resting on each cell, each
// alone on it or with its other support, in the order a pick tests them. Only the tiles
// directly on a cell count: every accepted pick leaves each present tile above the floor on
// at least one present tile, so nothing further down or up can fall.
#include "second/second_pile.h"

namespace second_pile {

// clang-format off
const std::array<Carried, kCells> kSupport = {{
    // 0-2, sideways
    {},                               // 0
    {},                               // 1
    {},                               // 2
    // 3-6, upright
    {},                               // 3
    {},                               // 4
    {},                               // 5
    {},                               // 6
    // 7-9, sideways
    {alone(0)},                       // 7
    {alone(1)},                       // 8
    {alone(2)},                       // 9
    // 10-13, upright
    {},                               // 10
    {},                               // 11
    {},                               // 12
    {},                               // 13
    // 14-16, sideways
    {alone(3), with(4, 15)},          // 14
    {with(4, 14), with(5, 16)},       // 15
    {alone(6), with(5, 15)},          // 16
    // 17-20, upright
    {with(7, 18)},                    // 17
    {with(7, 17), with(8, 19)},       // 18
    {with(8, 18), with(9, 20)},       // 19
    {with(9, 19)},                    // 20
    // 21-23, sideways
    {alone(10), with(11, 22)},        // 21
    {with(11, 21), with(12, 23)},     // 22
    {alone(13), with(12, 22)},        // 23
    // 24-27, upright
    {},                               // 24
    {},                               // 25
    {with(14, 27)},                   // 26
    {with(14, 26), with(15, 28)},     // 27
    // 28-30, sideways
    {with(15, 27), with(16, 29)},     // 28
    {with(16, 28), with(17, 30)},     // 29
    {alone(18), with(17, 29)},        // 30
    // 31-33, sideways
    {alone(19), with(20, 32)},        // 31
    {with(20, 31), with(21, 33)},     // 32
    {with(21, 32), with(22, 34)},     // 33
    // 34-37, upright
    {with(22, 33), with(23, 35)},     // 34
    {with(23, 34)},                   // 35
    {},                               // 36
    {},                               // 37
    // 38-40, sideways
    {alone(24), with(25, 39)},        // 38
    {with(25, 38), with(26, 40)},     // 39
    {alone(27), with(26, 39)},        // 40
    // 41-48, upright
    {with(28, 42)},                   // 41
    {with(28, 41), with(29, 43)},     // 42
    {with(29, 42), with(30, 44)},     // 43
    {with(30, 43)},                   // 44
    {with(31, 46)},                   // 45
    {with(31, 45), with(32, 47)},     // 46
    {with(32, 46), with(33, 48)},     // 47
    {with(33, 47)},                   // 48
    // 49-51, sideways
    {alone(34), with(35, 50)},        // 49
    {with(35, 49), with(36, 51)},     // 50
    {alone(37), with(36, 50)},        // 51
    // 52-57, sideways
    {alone(38)},                      // 52
    {alone(39)},                      // 53
    {alone(40)},                      // 54
    {alone(41), with(42, 56)},        // 55
    {with(42, 55), with(43, 57)},     // 56
    {alone(44), with(43, 56)},        // 57
    // 58-65, upright
    {alone(45)},                      // 58
    {alone(46)},                      // 59
    {alone(47)},                      // 60
    {alone(48)},                      // 61
    {with(49, 63)},                   // 62
    {with(49, 62), with(50, 64)},     // 63
    {with(50, 63), with(51, 65)},     // 64
    {with(51, 64)},                   // 65
    // 66-73, upright
    {with(52, 67)},                   // 66
    {with(52, 66), with(53, 68)},     // 67
    {with(53, 67), with(54, 69)},     // 68
    {with(54, 68)},                   // 69
    {with(55, 71)},                   // 70
    {with(55, 70), with(56, 72)},     // 71
    {with(56, 71), with(57, 73)},     // 72
    {with(57, 72)},                   // 73
    // 74-79, sideways
    {alone(58), with(59, 75)},        // 74
    {with(59, 74), with(60, 76)},     // 75
    {alone(61), with(60, 75)},        // 76
    {alone(62), with(63, 78)},        // 77
    {with(63, 77), with(64, 79)},     // 78
    {alone(65), with(64, 78)},        // 79
    // 80-82, sideways
    {alone(66), with(67, 81)},        // 80
    {with(67, 80), with(68, 82)},     // 81
    {alone(69), with(68, 81)},        // 82
    // 83-94, upright
    {alone(70)},                      // 83
    {alone(71)},                      // 84
    {alone(72)},                      // 85
    {alone(73)},                      // 86
    {with(74, 88)},                   // 87
    {with(74, 87), with(75, 89)},     // 88
    {with(75, 88), with(76, 90)},     // 89
    {with(76, 89)},                   // 90
    {with(77, 92)},                   // 91
    {with(77, 91), with(78, 93)},     // 92
    {with(78, 92), with(79, 94)},     // 93
    {with(79, 93)},                   // 94
    // 95-98, upright
    {with(80, 96)},                   // 95
    {with(80, 95), with(81, 97)},     // 96
    {with(81, 96), with(82, 98)},     // 97
    {with(82, 97)},                   // 98
    // 99-107, sideways
    {alone(83), with(84, 100)},       // 99
    {with(84, 99), with(85, 101)},    // 100
    {alone(86), with(85, 100)},       // 101
    {alone(87), with(88, 103)},       // 102
    {with(88, 102), with(89, 104)},   // 103
    {with(89, 103), alone(90)},       // 104
    {with(92, 106), alone(91)},       // 105
    {with(92, 105), with(93, 107)},   // 106
    {with(93, 106), alone(94)},       // 107
    // 108-115, upright
    {alone(95)},                      // 108
    {alone(96)},                      // 109
    {alone(97)},                      // 110
    {alone(98)},                      // 111
    {with(99, 113)},                  // 112
    {with(99, 112), with(100, 114)},  // 113
    {with(100, 113), with(101, 115)}, // 114
    {with(101, 114)},                 // 115
    // 116-118, sideways
    {alone(102)},                     // 116
    {alone(103)},                     // 117
    {alone(104)},                     // 118
    // 119-122, upright
    {with(105, 120)},                 // 119
    {with(105, 119), with(106, 121)}, // 120
    {with(106, 120), with(107, 122)}, // 121
    {with(107, 121)},                 // 122
    // 123-128, sideways
    {alone(108), with(109, 124)},     // 123
    {with(109, 123), with(110, 125)}, // 124
    {alone(111), with(110, 124)},     // 125
    {alone(112), with(113, 127)},     // 126
    {with(113, 126), with(114, 128)}, // 127
    {alone(115), with(114, 127)},     // 128
    // 129-132, upright
    {with(116, 130)},                 // 129
    {with(116, 129), with(117, 131)}, // 130
    {with(117, 130), with(118, 132)}, // 131
    {with(118, 131)},                 // 132
    // 133-135, sideways
    {alone(119), with(120, 134)},     // 133
    {with(120, 133), with(121, 135)}, // 134
    {alone(122), with(121, 134)},     // 135
}};
// clang-format on

}  // namespace second_pile
