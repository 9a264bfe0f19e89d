#pragma once
// Memory kept aside for reporting a failure when memory runs out: without it
// the C++ runtime may have none for the exception that says so, and ends the
// process with an abort instead of the report.

// Sets the reserve aside; returns false where not even that much is there.
// The first allocation that then fails releases it and is tried again; one
// that fails after that throws std::bad_alloc as usual.
bool ReserveMemoryForFailures() noexcept;
