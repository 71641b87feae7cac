/*
 * Puts the accessors of ShaderValues on the reflected type of some class T, so that the classes
 * which offer such values share one list of names. Being a template, its body has to be included
 * wherever it is instantiated.
 */
#pragma once

#include "engine/reflect/Type.h"
#include "engine/render/ShaderValues.h"
#include "engine/render/Texture.h"

namespace engine {

template<class T>
void ShaderValues::DescribeValues(Type<T>& type)
{
    // The pointers name ShaderValues whatever T is, so a method that T declares under the same
    // name is not what gets registered here.
    type.Method("HasProperty", &ShaderValues::HasProperty);
    type.Method("GetFloat", &ShaderValues::GetFloat);
    type.Method("SetFloat", &ShaderValues::SetFloat);
    type.Method("GetInt", &ShaderValues::GetInt);
    type.Method("SetInt", &ShaderValues::SetInt);
    type.Method("GetVector", &ShaderValues::GetVector);
    type.Method("SetVector", &ShaderValues::SetVector);
    type.Method("GetColor", &ShaderValues::GetColor);
    type.Method("SetColor", &ShaderValues::SetColor);
    type.Method("GetTexture", &ShaderValues::GetTexture);
    type.Method("SetTexture", &ShaderValues::SetTexture);
    type.Method("GetTextureScale", &ShaderValues::GetTextureScale);
    type.Method("SetTextureScale", &ShaderValues::SetTextureScale);
    type.Method("GetTextureOffset", &ShaderValues::GetTextureOffset);
    type.Method("SetTextureOffset", &ShaderValues::SetTextureOffset);
}

} // namespace engine
