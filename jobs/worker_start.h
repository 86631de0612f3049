#pragma once

// What every worker program does first, before it reads its request. On Windows: standard input
// and output as bytes (the C runtime would otherwise turn "\n" into "\r\n" and stop reading at a
// byte 26), and a crash that ends the worker at once, with the exception's code as its status,
// instead of an error box, a report or a debugger (Wine starts its own, which writes to the
// worker's standard output). Linux needs neither: its streams are bytes, and a crash ends the
// worker with its signal.
void prepareWorkerProcess();
