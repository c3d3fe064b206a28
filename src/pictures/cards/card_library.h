#pragma once
// The start-up and end of the playing cards: the first card drawn starts them
// and learns the card size; the program end clears the ready state again.
#include <cstdint>

namespace qz {

// True once the cards were started and not ended since.
bool CardsReady();

// Starts the cards and gives their size in pixels; always succeeds, as the
// run time draws the cards itself.
bool InitCardsDll(int32_t& width, int32_t& height);

// Ends the cards when they were started; nothing otherwise.
void TermCardsDll();

// Reports a card image that could not be made, with the classic texts.
void ReportCardFailure();

void RegisterCardLibrary();

}  // namespace qz
