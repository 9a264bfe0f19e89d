#pragma once
// Makes sure standard input, output and error are open. A program started
// with one of them closed would otherwise hand that number to the next file
// it opens (the display connection, say), and a report written to standard
// error would land there.
void OpenStandardStreams();
