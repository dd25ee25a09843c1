#include "shell/Splash.h"

// Splash makes no ad calls: the ads layer is not up yet when the game starts.
