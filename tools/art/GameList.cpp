/*
 * Holds every game's art and help data, one GameInfo per game in the order of its game id, which
 * here is also alphabetical order by name. The help-screen and title generators walk the array
 * from index 0 up to kGameListSize, turning each entry into help/<stem>.xpm and titles/<stem>.xpm.
 * Stems are therefore lowercase and hyphenated, and each must stay unique, or one game's pictures
 * would overwrite another's. Each rules text holds two paragraphs split by a blank line (\n\n),
 * and it is passed whole as the help screen's body text.
 */
#include "GameList.h"

namespace art {

// Twenty-three entries, where an entry's position is its game id. A game is therefore added,
// removed or moved only in step with the program's own table, which the agreement test checks by
// name. The medallion suit cycles 0, 1, 2, 3 down the list (index mod 4), while patterns and
// colours are chosen per game and may repeat: Spider and Spiderette both use Web. Only Alisa and
// Poker Square set a tip. Every other entry leaves tip at its nullptr default, and MakeHelpScreens
// then falls back to the common footer line. The colour field is a packed 24-bit value handed to
// Hex.
const GameInfo kGames[] = {
    {"Alisa", "alisa", 0x0F7C80, BackPattern::Lattice, 0,
     "Twenty-five cards lie in a 5 x 5 grid. Drag a card onto another card of the same row or column when the two "
     "have the same suit or the same value: it takes that card's place, and the covered card leaves the game.\n\n"
     "Your score is the number of cards left; fewer is better. Leave a single card to win.",
     "Think before each move: every capture leaves a gap. Backspace takes back a move."},
    {"Baker's Dozen", "bakers-dozen", 0x9C6B30, BackPattern::Checks, 1,
     "All 52 cards are dealt face up into thirteen piles of four, and the kings go to the bottom of their piles.\n\n"
     "Only the top card of a pile moves: onto a card one higher of any suit, or to its foundation, built up by "
     "suit from the ace. An empty pile stays empty."},
    {"Black Hole", "black-hole", 0x22163A, BackPattern::Rings, 2,
     "The ace of spades starts the black hole; the other cards lie in seventeen fans of three.\n\n"
     "Send the top card of any fan into the hole when it is one higher or one lower than the hole's top card, "
     "whatever its suit; kings and aces are neighbours. Nothing is ever placed on a fan. Win by sending all 52 "
     "cards into the hole."},
    {"Bristol", "bristol", 0x1F3A7A, BackPattern::Stripes, 3,
     "Twenty-four cards lie in eight fans of three; the rest wait in the deck. Click the deck to deal one card "
     "onto each of the three reserves.\n\n"
     "The top card of a fan or a reserve goes onto a fan card one higher of any suit, or to its foundation, built "
     "up by suit from the ace. An emptied fan stays empty. There is no redeal."},
    {"Calculation", "calculation", 0x3F5466, BackPattern::Bricks, 0,
     "The ace, 2, 3 and 4 start the four foundations. They build by ones, twos, threes and fours, whatever the "
     "suits, counting on from the ace after the king, each up to its king.\n\n"
     "The top card of the stock goes to a foundation or onto one of the four waste piles. A waste pile's top card "
     "can only go to a foundation."},
    {"Canfield", "canfield", 0x7A1F2B, BackPattern::Scales, 1,
     "Thirteen cards form the reserve; four tableau piles and the first foundation card are dealt. The "
     "foundations build up by suit from that card's value, going on from the king to the ace.\n\n"
     "Build the tableau down in alternating colours, a king on an ace; an empty pile takes a card from the "
     "waste. The deck turns three cards at a time, with unlimited redeals."},
    {"Carpet", "carpet", 0x8E2F23, BackPattern::Weave, 2,
     "The aces start the foundations. Seventeen cards lie face up as the carpet; the deck turns one card at a "
     "time onto the waste, once through.\n\n"
     "Any carpet card and the top card of the waste go to their foundations, built up by suit. An empty carpet "
     "place is filled only from the waste."},
    {"Casino Klondike", "casino-klondike", 0x0B6B3A, BackPattern::Dots, 3,
     "Klondike with the deck turned one card at a time and two redeals.\n\n"
     "Build the tableau down in alternating colours, kings on empty piles, and the foundations up by suit from "
     "the ace. Each card on a foundation earns 5 against a stake of 52."},
    {"Eight Off", "eight-off", 0x35318A, BackPattern::Stars, 0,
     "All cards are dealt face up: eight piles of six, and four of the eight cells filled. A cell holds one card.\n\n"
     "Build the piles down in suit; any card may go to an empty pile. Runs of one suit move as far as free cells "
     "and empty piles allow. Build the foundations up by suit from the ace."},
    {"Forty Thieves", "forty-thieves", 0x4F5B1E, BackPattern::Lattice, 1,
     "Two decks. Ten piles of four cards, built down in suit; any card may go to an empty pile, and runs move as "
     "far as the empty piles allow.\n\n"
     "The deck turns one card at a time onto the waste, with no redeal. Build the eight foundations up by suit "
     "from the ace."},
    {"FreeCell", "freecell", 0x1F5FAE, BackPattern::Checks, 2,
     "All cards are dealt face up to eight piles. Build them down in alternating colours; any card may go to an "
     "empty pile. Each of the four free cells holds one card.\n\n"
     "A run moves when the free cells and empty piles would let you move it card by card. Build the foundations "
     "up by suit from the ace."},
    {"Golf", "golf", 0x3C8D2F, BackPattern::Dots, 3,
     "Thirty-five cards lie in seven columns of five; the rest are turned one at a time onto the discard pile, "
     "with no redeal.\n\n"
     "Play the top card of a column onto the discard pile when it is one higher or one lower, whatever its suit; "
     "kings and aces are neighbours. Your score is the cards left in the columns: clear them all to win."},
    {"Klondike", "klondike", 0xB0202A, BackPattern::Lattice, 0,
     "Seven piles are dealt as a triangle, each with its top card face up. Build them down in alternating "
     "colours; only a king may go to an empty pile.\n\n"
     "The deck turns three cards at a time onto the waste, with unlimited redeals. Build the foundations up by "
     "suit from the ace."},
    {"Montana", "montana", 0x2F7FB5, BackPattern::Waves, 1,
     "The cards lie in four rows of thirteen; the aces are taken out, leaving four gaps. Fill a gap with the card "
     "of the same suit one higher than the card on its left; a gap in the first column takes any 2, and a gap "
     "after a king stays dead.\n\n"
     "Build every row from 2 to king in one suit. Twice a game you may redeal the cards that are out of place."},
    {"Poker Square", "poker-square", 0x19663A, BackPattern::Checks, 2,
     "Twenty-five cards lie in a 5 x 5 grid. Drag any card onto another to swap the two.\n\n"
     "Each row and each column scores as a poker hand, from 2 points for a pair to 100 for a royal flush; the "
     "points are shown on the table. Reach 200 points to win.",
     "Build flushes in the columns and pairs in the rows. Backspace takes back a move."},
    {"Pyramid", "pyramid", 0xB8862F, BackPattern::Triangles, 3,
     "Twenty-eight cards form a pyramid; the others are turned one at a time from the deck.\n\n"
     "Remove two uncovered cards whose values add up to 13 (jack 11, queen 12), or a king alone. You may go "
     "through the deck three times. Win when all 52 cards are on the discard pile."},
    {"Spider", "spider", 0x2B2B2B, BackPattern::Web, 0,
     "Two decks. Ten piles, built down regardless of suit; only runs of one suit move together, and any card or "
     "run may go to an empty pile.\n\n"
     "Click the deck to deal one card onto every pile. A full run of one suit from king to ace goes to a "
     "foundation: clear all eight to win."},
    {"Spiderette", "spiderette", 0x6A2C8A, BackPattern::Web, 1,
     "Spider with one deck: eight piles dealt as a triangle, the first one empty, and four foundations.\n\n"
     "Build down regardless of suit, move runs of one suit, and click the deck to deal one card onto every pile. "
     "Send four runs from king to ace to the foundations to win."},
    {"Three Shuffles", "three-shuffles", 0xC0581A, BackPattern::Waves, 2,
     "The aces start the foundations; the other cards lie in sixteen fans of three. Build the fans down by suit "
     "and the foundations up by suit; only a fan's top card moves.\n\n"
     "Twice a game you may gather, shuffle and deal the fans again. Once per deal the Draw button lets you pull "
     "any covered card to the top of its fan."},
    {"Towers", "towers", 0x546E7A, BackPattern::Bricks, 3,
     "Ten piles of five cards, all face up, and four cells, two of them filled. A cell holds one card.\n\n"
     "Build the piles down in suit; only a king may go to an empty pile. Runs of one suit move as far as the "
     "empty cells allow. Build the foundations up by suit from the ace."},
    {"Westcliff", "westcliff", 0x1C6E8C, BackPattern::Waves, 0,
     "Nine piles of three cards, the top one face up. Build them down in alternating colours; any card or run "
     "may go to an empty pile.\n\n"
     "The deck turns one card at a time onto the waste, with no redeal. Build the foundations up by suit from "
     "the ace."},
    {"Whitehead", "whitehead", 0x6D7B8A, BackPattern::Scales, 1,
     "Klondike's table with every card face up. Build the piles down in the same colour; any card may go to an "
     "empty pile, and only runs of one suit move together.\n\n"
     "The deck turns three cards at a time, as in Klondike. Build the foundations up by suit from the ace."},
    {"Yukon", "yukon", 0x2D6D9A, BackPattern::Stars, 2,
     "All cards are dealt to seven piles, most of them face down. Build down in alternating colours: any face-up "
     "card moves with all the cards on it, and only a king may go to an empty pile.\n\n"
     "There is no deck. Build the foundations up by suit from the ace."},
};

// Counted from the array itself, so it follows added or removed entries without edits (23 now). It
// has to be defined here: the header declares kGames with no bound, so other files cannot apply
// sizeof to it. Including GameList.h first matters too. Its extern declarations give these
// namespace-scope consts external linkage; without them the consts would be internal to this file,
// and the other files would fail to link.
const size_t kGameListSize = sizeof kGames / sizeof kGames[0];

}  // namespace art
