#pragma once
// The rules of the subfield dialogs "Incident Particle", "Process" and
// "Particle Concidered": the particle table's filter held for the dialog's
// lifetime, the particles and processes they list, and the combination lists
// read from the code-list files.
#include "exfor/dictionaries/dictionarystore.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace exfor {

// The lines of a code-list file (CR LF or LF); false when it cannot be read.
bool LoadCodeList(const std::string& path, std::vector<std::string>& lines);

// The block of particle in the lines of "allSF3.txt": the lines after the
// line "*-" + particle, up to the next line holding "*-" or the end.
std::vector<std::string> CombinationBlock(const std::vector<std::string>& lines, std::string_view particle);

// Opens the particle table with its filter on for subfield ("2", "3", "7"),
// sorted by code, for as long as the dialog lives; then turns the filter off
// and closes the table again.
class ParticleSelection {
public:
    ParticleSelection(TDtMd& store, const std::string& subfield);
    ~ParticleSelection();
    ParticleSelection(const ParticleSelection&) = delete;
    ParticleSelection& operator=(const ParticleSelection&) = delete;

    // The shown particles in ascending code order: their display names and codes.
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<std::string>& codes() const { return codes_; }
    // Makes particle i the current record of the particle table.
    void highlight(int i);

private:
    TDtMd& store_;
    bool opened_ = false;
    std::vector<std::string> names_, codes_, stored_;
};

// The process dialog: the processes of the process table (filter on) and the
// particle link that refills the combinations whenever the current particle
// of the particle table changes.
class ProcessSelection {
public:
    // refresh gets the trimmed code of the particle made current.
    ProcessSelection(TDtMd& store, std::function<void(const std::string& particle)> refresh);
    ~ProcessSelection();
    ProcessSelection(const ProcessSelection&) = delete;
    ProcessSelection& operator=(const ProcessSelection&) = delete;

    const ParticleSelection& particles() const { return particles_; }
    void highlightParticle(int i) { particles_.highlight(i); }
    const std::vector<std::string>& processNames() const { return processes_; }

private:
    TDtMd& store_;
    ParticleSelection particles_;
    bool opened_ = false;
    std::vector<std::string> processes_;
};

} // namespace exfor
