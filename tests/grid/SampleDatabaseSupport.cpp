// The sample database generator of the demo, compiled into the grid tests so that they can
// write a small sample database into an in-memory SQLite connection.
#include "demo/sampledb/PngWriter.cpp"
#include "demo/sampledb/SampleData.cpp"
