#pragma once

#include "MapRecords.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

// Everything a reader may change in a sink: its records and its settings.
struct TVectorContent {
    std::vector<std::unique_ptr<TMapMarkerRecord>> Markers;
    std::vector<std::unique_ptr<TMapVectorRecord>> Vectors;
    bool OSMStyle = false;
    bool ElevationProfile = true;
    float DistanceKm = 0;
};

// What a reader tells of a document besides its records. It is said once the whole file
// is read, with the file's name, never in the middle of a read (readers may run off the
// main thread, and a message box there would wait on nothing).
struct TReadNotes {
    // The document ends before its root element closes: what was read stays, but the file
    // was probably cut short.
    bool EndsEarly = false;
    // Whole sentences about the file ("The file declares ..."), without its name.
    QStringList Warnings;
    // Why the file gave no record, where the reader can tell ("it has no RMC sentences").
    QString WhyNothing;
};

// Thrown by TVectorSink::CheckStop once whoever waits for the read no longer wants it.
class EReadStopped : public std::exception {
public:
    const char *what() const noexcept override { return "The read was stopped."; }
};

// What the file readers fill and the GPX writer reads: a vector layer's markers and track
// points and the settings a reader sets. The map's vector layer implements it; the readers
// in formats/ know nothing more of the layer.
class TVectorSink {
public:
    virtual ~TVectorSink() = default;

    virtual void ClearMarkers() = 0;
    virtual void ClearVectors() = 0;
    // New records take their elevation from the elevation grid; a reader overwrites Ele
    // (and sets Time, Name) where the file gives them. Returns the new record.
    virtual TMapMarkerRecord &NewMarker(float Lon, float Lat) = 0;
    virtual TMapVectorRecord &NewVector(float Lon, float Lat, bool EndPoint) = 0;
    // A hint before a large read: about Count more track points are coming. Room made
    // ahead spares the copies of a growing list and the first touches of their memory.
    virtual void ReserveVectors(std::size_t Count) { (void)Count; }
    // Ends the last track, so the next point starts a new one; nothing on an empty list.
    virtual void VectorsEndPreviousTrack() = 0;

    virtual void SetOSMStyle(bool Value) = 0;
    virtual void SetElevationProfile(bool Value) = 0;
    virtual void SetDistanceKm(float Value) = 0;

    virtual const std::vector<std::unique_ptr<TMapMarkerRecord>> &Markers() const = 0;
    virtual const std::vector<std::unique_ptr<TMapVectorRecord>> &Vectors() const = 0;

    // A load sets the content aside before its reader starts and puts it back when the
    // load fails: TakeContent leaves the lists empty and the settings as they are.
    virtual TVectorContent TakeContent() = 0;
    virtual void RestoreContent(TVectorContent Content) = 0;

    // Notes of the reader; TakeNotes hands them over and starts afresh.
    void NoteEndsEarly() { FNotes.EndsEarly = true; }
    void NoteWarning(const QString &Text)
    {
        if (!FNotes.Warnings.contains(Text))
            FNotes.Warnings << Text;
    }
    void NoteWhyNothing(const QString &Why) { FNotes.WhyNothing = Why; }
    TReadNotes TakeNotes() { return std::exchange(FNotes, TReadNotes{}); }

    // A read can be asked to stop: readers call CheckStop between chunks, blocks or records
    // (often enough that a stop takes effect within milliseconds), and it throws
    // EReadStopped once Flag is set. Flag must outlive the read; null reads to the end.
    void SetStopFlag(const std::atomic<bool> *Flag) { FStop = Flag; }
    void CheckStop() const
    {
        if (FStop != nullptr && FStop->load(std::memory_order_relaxed))
            throw EReadStopped();
    }

private:
    TReadNotes FNotes;
    const std::atomic<bool> *FStop = nullptr;
};
