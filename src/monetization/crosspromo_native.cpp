/*
 * Passes the current activity to NativePlugin::Call when the component starts.
 */
#include "monetization/crosspromo_native.h"

#include "platform/NativePlugin.h"

void crosspromo_native::Start() { NativePlugin::Call(NativePlugin::CurrentActivity()); }
