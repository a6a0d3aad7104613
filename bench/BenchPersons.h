// Names for the persons of a sample database, whose persons have none.
#pragma once

class BaseDatabaseTable;

// Gives every actual person without a first name a first and a second name from pools of
// repeating generated names, and every twentieth a common name. False when
// a name cannot be set.
bool NamePersons(BaseDatabaseTable& persons);
