// The reputations and abilities that the playing and the staff role share,
// in stored order.
#pragma once

#include <cstdint>

#include "database/DataStream.h"
#include "database/PropertyValue.h"

class RoleAbilities
{
public:
    int16_t GetHomeReputation() const { return m_homeReputation; }
    void SetHomeReputation(int16_t value) { m_homeReputation = value; }
    int16_t GetCurrentReputation() const { return m_currentReputation; }
    void SetCurrentReputation(int16_t value) { m_currentReputation = value; }
    int16_t GetWorldReputation() const { return m_worldReputation; }
    void SetWorldReputation(int16_t value) { m_worldReputation = value; }
    int16_t GetCurrentAbility() const { return m_currentAbility; }
    void SetCurrentAbility(int16_t value) { m_currentAbility = value; }
    int16_t GetPotentialAbility() const { return m_potentialAbility; }
    void SetPotentialAbility(int16_t value) { m_potentialAbility = value; }

    // The largest of the current ability, the world reputation and half the
    // current reputation (truncated toward zero).
    int16_t GetRankingValue() const
    {
        int16_t value = m_worldReputation;
        // world < current / 2 without rounding: compare doubled values.
        if (2 * int32_t(m_worldReputation) < int32_t(m_currentReputation))
            value = static_cast<int16_t>(m_currentReputation / 2);
        return value < m_currentAbility ? m_currentAbility : value;
    }

protected:
    // The value of one of the five tags (home, current and world reputation,
    // current and potential ability) as a signed integer.
    bool AbilityProperty(const uint32_t (&tags)[5], uint32_t tag, PropertyValue& value) const
    {
        const int16_t values[5] = {m_homeReputation, m_currentReputation, m_worldReputation, m_currentAbility,
                                   m_potentialAbility};
        for (int i = 0; i < 5; ++i)
            if (tags[i] == tag)
            {
                value.SetInt(values[i]);
                return true;
            }
        return false;
    }

    // The five values as five i16.
    bool SerializeAbilities(DataArchive& archive)
    {
        return archive(m_homeReputation) && archive(m_currentReputation) && archive(m_worldReputation) &&
               archive(m_currentAbility) && archive(m_potentialAbility);
    }

    int16_t m_homeReputation = 0;
    int16_t m_currentReputation = 0;
    int16_t m_worldReputation = 0;
    int16_t m_currentAbility = 0;
    int16_t m_potentialAbility = 0;
};
