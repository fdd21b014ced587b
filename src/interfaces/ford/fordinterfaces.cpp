#include "interfaces/ford/fordinterfaces.h"

void RegisterFordInterfaces() {}
