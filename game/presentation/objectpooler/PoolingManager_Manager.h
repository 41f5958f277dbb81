#pragma once
// A generic pool of scene objects carrying a component T. It keeps every instance it ever made and hands out
// one whose object is inactive, copying a template only when none is free; an object goes back simply by
// being deactivated. Instances are never removed, destroyed or reordered, so a warm pool allocates nothing.
// Concrete pools derive from it and supply clone() for their own type.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec.h"

#include <vector>

namespace ObjectPooler
{

template <class T> class PoolingManager_Manager : public engine::Component
{
public:
    std::vector<T*> m_Objects;
    std::vector<T*> m_PoolingContainer;
    engine::GameObject* m_PoolingParent = nullptr;
    int t_Index = -1;
    T* t_Object = nullptr;
    engine::Vec3 t_DefaultScale{1.0f, 1.0f, 1.0f};

    // Hooks: may the free instance at p_Index be reused (for the template p_Object); which template to copy.
    virtual bool f_AdditionalValidation(int p_Index);
    virtual bool f_AdditionalValidation(int p_Index, T* p_Object);
    virtual int f_GetType();

    // The lowest free index the hook accepts, or -1. The active flag is tested first.
    int f_GetIndex();
    int f_GetIndex(T* p_Object);

    // The spawn family; each returns the object it activated.
    T* f_SpawnObject();
    engine::GameObject* f_SpawnObject(engine::GameObject* p_Object, engine::GameObject* p_Parent);
    engine::GameObject* f_SpawnObject(engine::GameObject* p_Object, engine::GameObject* p_Parent,
                                      engine::Vec3 p_Position, engine::Vec3 p_Rotation);
    engine::GameObject* f_SpawnObject(engine::GameObject* p_Object);
    T* f_SpawnObject(T* p_Object, engine::GameObject* p_Parent);
    T* f_SpawnObject(T* p_Object, engine::GameObject* p_Parent, engine::Vec3 p_Position,
                     engine::Vec3 p_Rotation);
    T* f_SpawnObject(T* p_Object);

    void remapReferences(const engine::CloneMap& p_Map) override;

private:
    // The free instance for a template (a new copy when none is free), not yet placed or activated.
    T* f_Take(T* p_Template);
    T* f_Copy(T* p_Template);
    static void f_Activate(T* p_Object, engine::GameObject* p_Parent, bool p_Reparent, engine::Vec3 p_Scale);
};

template <class T> bool PoolingManager_Manager<T>::f_AdditionalValidation(int)
{
    return true;
}

template <class T> bool PoolingManager_Manager<T>::f_AdditionalValidation(int, T*)
{
    return true;
}

template <class T> int PoolingManager_Manager<T>::f_GetType()
{
    // With more than two templates only the first and the last are ever chosen.
    const int r = platform().random->integer(100);
    return r < 50 ? 0 : static_cast<int>(m_Objects.size()) - 1;
}

template <class T> int PoolingManager_Manager<T>::f_GetIndex()
{
    for (int i = 0; i < static_cast<int>(m_PoolingContainer.size()); ++i)
    {
        if (!m_PoolingContainer[static_cast<std::size_t>(i)]->gameObject()->activeSelf() &&
            f_AdditionalValidation(i))
        {
            return i;
        }
    }
    return -1;
}

template <class T> int PoolingManager_Manager<T>::f_GetIndex(T* p_Object)
{
    for (int i = 0; i < static_cast<int>(m_PoolingContainer.size()); ++i)
    {
        if (!m_PoolingContainer[static_cast<std::size_t>(i)]->gameObject()->activeSelf() &&
            f_AdditionalValidation(i, p_Object))
        {
            return i;
        }
    }
    return -1;
}

template <class T> T* PoolingManager_Manager<T>::f_SpawnObject()
{
    int i = f_GetIndex();
    t_Index = i;
    if (i < 0)
    {
        m_PoolingContainer.push_back(f_Copy(m_Objects[static_cast<std::size_t>(f_GetType())]));
        i = static_cast<int>(m_PoolingContainer.size()) - 1;
    }
    t_Object = m_PoolingContainer[static_cast<std::size_t>(i)];
    f_Activate(t_Object, m_PoolingParent, true, t_DefaultScale);
    return t_Object;
}

template <class T>
engine::GameObject* PoolingManager_Manager<T>::f_SpawnObject(engine::GameObject* p_Object,
                                                             engine::GameObject* p_Parent)
{
    return f_SpawnObject(p_Object->getComponent<T>(), p_Parent)->gameObject();
}

template <class T>
engine::GameObject* PoolingManager_Manager<T>::f_SpawnObject(engine::GameObject* p_Object,
                                                             engine::GameObject* p_Parent,
                                                             engine::Vec3 p_Position, engine::Vec3 p_Rotation)
{
    return f_SpawnObject(p_Object->getComponent<T>(), p_Parent, p_Position, p_Rotation)->gameObject();
}

template <class T> engine::GameObject* PoolingManager_Manager<T>::f_SpawnObject(engine::GameObject* p_Object)
{
    return f_SpawnObject(p_Object->getComponent<T>())->gameObject();
}

template <class T> T* PoolingManager_Manager<T>::f_SpawnObject(T* p_Object, engine::GameObject* p_Parent)
{
    T* object = f_Take(p_Object);
    f_Activate(object, p_Parent, true, engine::Vec3(1.0f, 1.0f, 1.0f));
    return object;
}

template <class T>
T* PoolingManager_Manager<T>::f_SpawnObject(T* p_Object, engine::GameObject* p_Parent,
                                            engine::Vec3 p_Position, engine::Vec3 p_Rotation)
{
    T* object = f_Take(p_Object);
    object->gameObject()->setParent(p_Parent, true);
    object->gameObject()->transform().setPosition(p_Position);
    object->gameObject()->transform().setEulerAngles(p_Rotation);
    f_Activate(object, nullptr, false, engine::Vec3(1.0f, 1.0f, 1.0f));
    return object;
}

template <class T> T* PoolingManager_Manager<T>::f_SpawnObject(T* p_Object)
{
    T* object = f_Take(p_Object);
    f_Activate(object, nullptr, false, engine::Vec3(1.0f, 1.0f, 1.0f));
    return object;
}

template <class T> void PoolingManager_Manager<T>::remapReferences(const engine::CloneMap& p_Map)
{
    for (T*& object : m_Objects)
    {
        object = p_Map.remap(object);
    }
    for (T*& object : m_PoolingContainer)
    {
        object = p_Map.remap(object);
    }
    m_PoolingParent = p_Map.remap(m_PoolingParent);
    t_Object = p_Map.remap(t_Object);
}

template <class T> T* PoolingManager_Manager<T>::f_Take(T* p_Template)
{
    int i = f_GetIndex(p_Template);
    t_Index = i;
    if (i < 0)
    {
        m_PoolingContainer.push_back(f_Copy(p_Template));
        i = static_cast<int>(m_PoolingContainer.size()) - 1;
    }
    t_Object = m_PoolingContainer[static_cast<std::size_t>(i)];
    return t_Object;
}

template <class T> T* PoolingManager_Manager<T>::f_Copy(T* p_Template)
{
    engine::GameObject* copy = scene()->instantiate(*p_Template->gameObject(), m_PoolingParent);
    return copy->template getComponent<T>();
}

template <class T>
void PoolingManager_Manager<T>::f_Activate(T* p_Object, engine::GameObject* p_Parent, bool p_Reparent,
                                           engine::Vec3 p_Scale)
{
    engine::GameObject* object = p_Object->gameObject();
    if (p_Reparent)
    {
        // Like every reparenting here, the object keeps its world placement.
        object->setParent(p_Parent, true);
    }
    object->transform().setLocalScale(p_Scale);
    object->setActive(true);
}

} // namespace ObjectPooler
