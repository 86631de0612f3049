#pragma once

class QApplication;

// The program's font: a CJK font at the pixel size the window's captions are laid out for.
void setApplicationLook(QApplication& application);
