// The "**** RESISTORS ****" menu: parallel resistance, resistance from
// colour bands, colour bands from resistance and the standard-value chart.
#pragma once

// Runs the menu until entry 5; each tool returns to it and it is redrawn.
void ResistorMenu();
