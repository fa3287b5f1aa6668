// framework/Framework.cpp: the framework's start-up hook.
#include "framework/Framework.h"

#include "framework/Math.h"

void RorAvo_Initialize() {
    pro::Math::randomize();
}
