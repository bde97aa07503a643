#pragma once

namespace cloud {

// Processor time the calling thread has used so far, in microseconds; -1 when the system
// cannot tell. Time the thread spends asleep, waiting for a lock or for a processor (also
// a virtual machine's processor taken by its host) is not counted. Linux counts it to the
// microsecond; Windows at its clock interrupt (about 15.6 ms).
long long threadProcessorMicroseconds();

} // namespace cloud
