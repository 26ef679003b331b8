/*
 * Holds the framework settings as a tree of plain value structs with defaults. Each struct has a
 * Fields method that hands its members to a visitor under string keys, and the root's Fields
 * passes on the nested groups, so one visitor can walk the whole tree. SettingsManager fills a
 * single instance from the settings file and gives out references to it. A new setting needs both
 * a member and a line in the matching Fields.
 */
#pragma once
#include "engine/serialize/EnumTable.h"
#include "engine/serialize/FieldVisitor.h"

#include <string>
#include <vector>

namespace Vellox::Settings {

// The framework settings read from "Settings/settings".
struct Settings {
    // Used by the interstitial and incentivized groups; Banner declares its own enum of the same
    // name, which hides this one inside it.
    enum class Display { None = 0, Display = 1 };
    // Being a friend defined in the class, this is found through its argument's type, so each
    // Display enum gets its own table.
    friend const Engine::EnumTable& EnumTableOf(Display)
    {
        // Built on the first call and kept for the rest of the run, so returning a reference is
        // valid.
        static const Engine::EnumTable table{{"None", Display::None}, {"Display", Display::Display}};
        return table;
    }

    struct Ad {
        struct Interstitial {
            Display display = Display::None;
            void Fields(Engine::FieldVisitor& v) { v.Field("display", display); }
        };
        struct Incentivized {
            Display display = Display::None;
            void Fields(Engine::FieldVisitor& v) { v.Field("display", display); }
        };
        struct Banner {
            // A new value also needs a row in the table below, which pairs names with values.
            enum class Display { None = 0, OnStart = 1, OnMenuState = 2, OnGameState = 3, OnFinishState = 4 };
            friend const Engine::EnumTable& EnumTableOf(Display)
            {
                static const Engine::EnumTable table{{"None", Display::None},
                                                     {"OnStart", Display::OnStart},
                                                     {"OnMenuState", Display::OnMenuState},
                                                     {"OnGameState", Display::OnGameState},
                                                     {"OnFinishState", Display::OnFinishState}};
                return table;
            }
            Display display = Display::None;
            void Fields(Engine::FieldVisitor& v) { v.Field("display", display); }
        };

        Interstitial interstitial;
        Incentivized incentivized;
        Banner banner;
        void Fields(Engine::FieldVisitor& v)
        {
            v.Field("interstitial", interstitial);
            v.Field("incentivized", incentivized);
            v.Field("banner", banner);
        }
    };

    struct Data {
        std::string index;
        void Fields(Engine::FieldVisitor& v) { v.Field("index", index); }
    };

    struct Audio {
        struct Sound {
            bool isEnableByDefault = false;
            void Fields(Engine::FieldVisitor& v) { v.Field("isEnableByDefault", isEnableByDefault); }
        };
        struct Music {
            bool isEnableByDefault = false;
            void Fields(Engine::FieldVisitor& v) { v.Field("isEnableByDefault", isEnableByDefault); }
        };
        Sound sound;
        Music music;
        void Fields(Engine::FieldVisitor& v)
        {
            v.Field("sound", sound);
            v.Field("music", music);
        }
    };

    struct Vibration {
        bool isEnableByDefault = false;
        void Fields(Engine::FieldVisitor& v) { v.Field("isEnableByDefault", isEnableByDefault); }
    };

    struct Services {
        // SettingsManager::GetServicesLeaderboardID looks entries up by zero-based position, so
        // reordering the list changes which ID an index yields.
        std::vector<std::string> leaderboards;
        std::vector<std::string> achievements;
        void Fields(Engine::FieldVisitor& v)
        {
            v.Field("leaderboards", leaderboards);
            v.Field("achievements", achievements);
        }
    };

    Ad ad;
    Data data;
    Audio audio;
    Vibration vibration;
    Services services;

    // The strings are the keys the visitor sees; renaming a member alone leaves its key unchanged.
    void Fields(Engine::FieldVisitor& v)
    {
        v.Field("ad", ad);
        v.Field("data", data);
        v.Field("audio", audio);
        v.Field("vibration", vibration);
        v.Field("services", services);
    }
};

} // namespace Vellox::Settings
