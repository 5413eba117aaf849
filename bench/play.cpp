#include "figures.h"
Figures measurePlay() { return {}; }
