// The table of a record that hangs a dated fact on a person through its
// `person` reference. Reached through the headers of those records (or
// database/Database.h), which the Database's own header includes.
#pragma once

#include "database/records/links/LinkRecord.h"

class Person;

template <class T>
class PersonLinkTable : public LinkTable<T>
{
public:
    explicit PersonLinkTable(int32_t kind = 0) : LinkTable<T>(kind) {}

    // Deletes every record of the person, attached or not (a second record
    // of a single-pointer kind, or one of a person that lists none, too).
    void ForgetPerson(Person* person) { DeleteRecordsNaming(person, &T::person, DetachFromItsPerson); }

    // Deletes, from the last record to the first, every record whose field
    // names the target; before runs on each one first. An unresolved
    // reference names nothing; a null target deletes nothing.
    template <class Target, class Before>
    void DeleteRecordsNaming(const Target* target, RecordRef<Target> T::*field, Before before)
    {
        if (!target)
            return;
        this->DeleteRecordsWhere(
            [target, field](T& record) {
                const RecordRef<Target>& ref = record.*field;
                return ref.IsResolved() && ref.Get() == target;
            },
            before);
    }

protected:
    // Takes the record out of its person's pointer or list.
    static void DetachFromItsPerson(T& record)
    {
        if (Person* person = record.person.Get())
            OwnerLinks::DetachFromPerson(person, &record);
    }
};
