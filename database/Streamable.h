// Everything stored in a data file reads from and writes to the typed streams.
#pragma once

class BufferedDataInputStream;
class BufferedDataOutputStream;
class DatabaseProgress;

// Parts held by the hundred thousand (links, history entries, rating blocks)
// have the same Read and Write without this base, so without a virtual-table
// pointer: the object arrays call them on the element type.
class Streamable
{
public:
    virtual ~Streamable() = default;
    virtual bool Read(BufferedDataInputStream& in) = 0;
    virtual bool Write(BufferedDataOutputStream& out) = 0;
};

// A stored container that can be emptied in place (tables and arrays).
class StoredContainer : public Streamable
{
public:
    virtual void Clear() = 0;
    // Read and Write reporting each element to a progress sink (or null).
    virtual bool ReadWithProgress(BufferedDataInputStream& in, DatabaseProgress* progress) = 0;
    virtual bool WriteWithProgress(BufferedDataOutputStream& out, DatabaseProgress* progress) = 0;
};
