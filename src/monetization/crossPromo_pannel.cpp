#include "monetization/crossPromo_pannel.h"
