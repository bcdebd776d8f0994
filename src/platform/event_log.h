// The event log of a run: one line per visible event, fields separated by
// one tab, written to whatever sink the run installed (a file, standard
// output, or a test's own collector). Without a sink nothing is recorded.
//
//   clear                 ClearDevice
//   text  X  Y  C  TEXT   OutTextXY at absolute pixel X, Y in colour C (UTF-8)
//   beep  HZ  MS          a tone of HZ hertz lasting MS milliseconds
//   run   COMMAND         an external command
//   end-of-keys           the scripted keys ran out while a key was awaited
//   exit  N               the program ended by itself with exit code N
#pragma once

#include <functional>
#include <string>
#include <string_view>

using EventSink = std::function<void(std::string_view line)>;

void SetEventSink(EventSink sink);
bool EventLogActive();
void LogEvent(std::string_view line);

// The text of the program's single-byte character set (code page 437) as
// UTF-8: ASCII as is, "√" for 0xFB and "²" for 0xFD, "?" for the rest.
std::string Cp437ToUtf8(std::string_view text);
