#pragma once
// --read-cad: the QR symbols of the drawing open in a running CAD
// application, one line per block as --read prints a file's, each with the
// number of its placements. Only where the platform reaches CAD
// applications (Windows, through automation); elsewhere it says so.

#include <iosfwd>
#include <string>

// Application: the name of an application of cad/CadApplications.h (any
// case); one without automation, or an unknown name, is a usage error. The
// lines go to OutputPath as WriteOutput writes them (CliOutput.h). Returns
// the exit status: 0 when every block read and the lines were written, 2
// when the application cannot be reached, the reading failed, a block did
// not read or the lines could not be written (said on Err).
int ReadCadDrawing(const std::string& Application, bool Json, const std::string& OutputPath, std::ostream& Out,
                   std::ostream& Err);
