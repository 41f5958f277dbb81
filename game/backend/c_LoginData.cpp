/*
 * Copies a login answer into a tree of records, where each type reads its own members and
 * c_LoginData, the root, ties them together.
 */
#include "game/backend/c_LoginData.h"

#include "game/backend/MirrorReader.h"

void c_EntityKey::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "Id", Id);
    MirrorReader::f_Read(p_Json, "Type", Type);
    MirrorReader::f_Read(p_Json, "TypeString", TypeString);
}

void c_EntityToken::f_Read(const nlohmann::json& p_Json)
{
    // The name occurs on two levels: for {"EntityToken": {"EntityToken": "abc"}} the root's field
    // is this record, and "abc" belongs in the string inside it.
    MirrorReader::f_Read(p_Json, "EntityToken", EntityToken);
    MirrorReader::f_Read(p_Json, "TokenExpiration", TokenExpiration);
    MirrorReader::f_Read(p_Json, "Entity", Entity);
}

void c_UserSetting::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "NeedsAttribution", NeedsAttribution);
    MirrorReader::f_Read(p_Json, "GatherDeviceInfo", GatherDeviceInfo);
    MirrorReader::f_Read(p_Json, "GatherFocusInfo", GatherFocusInfo);
}

void c_TreatmentAssignment::f_Read(const nlohmann::json& p_Json)
{
    // Variables arrive as records (name and value); read as text they stay empty, as a string array would.
    MirrorReader::f_Read(p_Json, "Variants", Variants);
    MirrorReader::f_Read(p_Json, "Variables", Variables);
}

void c_LoginData::f_Read(const nlohmann::json& p_Json)
{
    MirrorReader::f_Read(p_Json, "SessionTicket", SessionTicket);
    // PushNotification_GameObject::f_RegisterForPush sends nothing while the login's PlayFabId is
    // empty, so push registration depends on this member being filled.
    MirrorReader::f_Read(p_Json, "PlayFabId", PlayFabId);
    // This field is a string, unlike the bool flags of c_UserSetting, so code that tests it has to
    // compare text.
    MirrorReader::f_Read(p_Json, "NewlyCreated", NewlyCreated);
    MirrorReader::f_Read(p_Json, "SettingsForUser", SettingsForUser);
    MirrorReader::f_Read(p_Json, "LastLoginTime", LastLoginTime);
    MirrorReader::f_Read(p_Json, "EntityToken", EntityToken);
    MirrorReader::f_Read(p_Json, "TreatmentAssignment", TreatmentAssignment);
}
