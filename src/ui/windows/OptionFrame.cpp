/*
 * Holds only the constructor of the abstract option page; each page supplies its own LoadOptions
 * and SaveOptions.
 */
#include "OptionFrame.h"

TOptionFrame::TOptionFrame(QWidget* parent) : QFrame(parent) {}
