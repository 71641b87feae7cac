-- For each member of each type of this shard: builds a small stage, and uses the member once for each hostile value of
-- each parameter, with sound values for the others. Every use that is accepted keeps an instance to itself, so that
-- all of them reach the frames that follow. Nothing is asserted: the process only has to survive.

local announce = Sweep.announce

local kLongText = ("é, 1\n"):rep(200)
local kMostDepth = 2 -- Of objects that are made to fill the fields of others.

-- The registry

local types = {}
for _, type in ipairs(Sweep.types) do
    types[type.name] = type
end

local function isA(type, base)
    return type ~= nil and (type == base or isA(type.base, base))
end

--- Those of the bases too, but for the ones that every component has.
local function membersOf(type, kind)
    local members = {}
    local owner = type
    repeat
        for _, member in ipairs(owner[kind]) do
            members[#members + 1] = (owner == type or not member.static) and member or nil
        end
        owner = owner.base
    until not owner or isA(types["Engine.Component"], owner)
    return members
end

local function call(type, method, self, arguments)
    local name, count = method.name, arguments.n
    if name == "()" then
        return type.class(table.unpack(arguments, 1, count))
    elseif name == "[]" then
        return self[arguments[1]]
    elseif name == "[]=" then
        self[arguments[1]] = arguments[2]
    elseif name == "-" and count == 1 then
        return -arguments[1]
    elseif name:match("^[-+*/]$") then
        return load("local a, b = ... return a " .. name .. " b")(arguments[1], arguments[2])
    elseif method.static then
        return type.class[name](table.unpack(arguments, 1, count))
    else
        return self[name](self, table.unpack(arguments, 1, count))
    end
end

local function get(holder, name)
    return holder[name]
end

local function set(holder, name, value)
    holder[name] = value
end

--- What a call gives, or nil when it raises.
local function try(...)
    local returned, result = pcall(...)
    if returned then
        return result
    end
end

-- Sound values

local stage -- The canvas's transform.
local extras -- One instance of each type that has been needed as a value since the stage was built.
local depth = 0
local make

local function newObject(parent)
    local object = Engine.SceneObject("x")
    object:AddComponent(Engine.UIRect)
    object.transform:SetParent(parent or stage, false)
    return object
end

--- With what most components look for beside themselves.
local function newRichObject(parent)
    local object = newObject(parent)
    object:AddComponent(Engine.SpriteRenderer).sprite = make(types["Engine.Sprite"])
    object:AddComponent(Engine.BoxCollider2D)
    object:AddComponent(Engine.Image)
    return object
end

--- For the types whose default instance is missing or says too little.
local recipes = {
    ["Engine.Vector2"] = function() return Engine.Vector2(1, 2) end,
    ["Engine.Vector3"] = function() return Engine.Vector3(1, 2, 1) end,
    ["Engine.Vector2Int"] = function() return Engine.Vector2Int(1, 2) end,
    ["Engine.Waypoints"] = function() return { Engine.Vector3(1, 0, 0), Engine.Vector3(1, 2, 0) } end,
    ["Engine.Rect"] = function() return Engine.Rect(0, 0, 2, 2) end,
    ["Engine.Color"] = function() return Engine.Color(1, 1, 1, 1) end,
    ["Engine.Function"] = function() return function() end end,
    ["Engine.Table"] = function() return {} end,
    ["Engine.Routine"] = function() return { MoveNext = function() return true end } end,
    ["Engine.Transform"] = function() return newObject().transform end,
    ["Engine.Entity"] = function() return newObject() end,
    ["Engine.Object"] = function() return newObject() end,
    ["Engine.SceneObject"] = function() return newRichObject() end,
    ["Engine.UIRect"] = function() return newRichObject():GetComponent(Engine.UIRect) end,
    ["Engine.List"] = function() return Engine.Json.Parse("[1, 2]") end,
    ["Engine.Map"] = function() return Engine.Json.Parse('{"x": 1}') end,
    ["Engine.AssetBundle"] = function() return Host.ResourceManager.GetInstance():LoadAssetBundlePreferPersist("x") end,
    ["Engine.Texture2D"] = function() return Engine.Texture2D(4, 4) end,
    ["Engine.Sprite"] = function() return Engine.Sprite.Create(Engine.Texture2D(4, 4)) end,
    ["Engine.Sequence"] = function() return Engine.Tweens.NewSequence() end,
    ["Engine.Mesh"] = function() return Engine.Mesh.CreateQuad() end,
    ["Engine.Shader"] = function() return Engine.Resources.Load("Shaders/Sprite.glsl", Engine.Shader) end,
    ["Engine.Font"] = function() return Engine.Resources.Load("Fonts/Default.ttc", Engine.Font) end,
    ["Engine.AudioClip"] = function() return Engine.Resources.Load("x.wav", Engine.AudioClip) end,
    ["Engine.TextAsset"] = function() return Engine.Resources.Load("x.wav", Engine.TextAsset) end,
    ["Engine.AnimationClip"] = function()
        return Engine.Resources.Load("Transition/FadeIn.json", Engine.AnimationClip)
    end,
    ["Engine.AnimatorController"] = function()
        return Engine.Resources.Load("Transition/Controller.json", Engine.AnimatorController)
    end,
}

local function sound(type)
    local kind = type.kind
    if kind == "optional" then
        return sound(type.element)
    elseif kind == "enum" then
        return type.values[1] or 0
    elseif kind == "type" then
        return Engine.SpriteRenderer
    elseif type.key then
        local key = sound(type.key)
        return key and { [key] = sound(type.element) } or {}
    elseif type.element then
        return { make(type.element), make(type.element), (make(type.element)) }
    elseif kind == "record" then
        return make(type)
    elseif kind == "object" then
        extras[type] = extras[type] or make(type)
        return extras[type]
    end
    return ({ any = 1, bool = true, integer = 1, real = 0.5, string = "x" })[kind]
end

local function soundArguments(overload)
    local arguments = { n = #overload }
    for index, type in ipairs(overload) do
        arguments[index] = sound(type)
    end
    return arguments
end

--- Fills the stored references and lists that are empty, as a scene would.
local function furnish(type, instance)
    for _, property in ipairs(membersOf(type, "properties")) do
        if property.stored and property.type.kind == "object" then
            local present = try(get, instance, property.name)
            if present == nil or property.type.element and #present == 0 then
                pcall(Sweep.store, instance, property.name, sound(property.type))
            end
        end
    end
    return instance
end

--- What an engine component does little without. None has two.
local kCompanions = {
    ["Engine.Collider2D"] = Engine.Rigidbody2D,
    ["Engine.Rigidbody2D"] = Engine.BoxCollider2D,
    ["Engine.MeshEffect"] = Engine.Image,
    ["Engine.UIMask"] = Engine.Image,
    ["Engine.Selectable"] = Engine.Image,
    ["Engine.ScrollView"] = Engine.Image,
}

--- On an object that is still inactive.
local function newComponent(type)
    local isTried = depth == 1
    local object = isTried and not type.name:match("^Engine") and newRichObject() or newObject()
    object:SetActive(false)
    for base, companion in pairs(kCompanions) do
        if isA(type, types[base]) and not object:GetComponent(companion) then
            object:AddComponent(companion)
        end
    end
    local component = try(object.AddComponent, object, type.class)
    if not component then -- It cannot stand beside those.
        object = newObject()
        object:SetActive(false)
        component = object:AddComponent(type.class)
    end
    if isTried then
        newRichObject(object.transform)
        furnish(type, component)
    end
    return component
end

--- For each type, functions that may give one.
local sources = {}

local function addSource(type, source)
    if type.kind == "object" or type.kind == "record" then
        sources[type] = sources[type] or {}
        table.insert(sources[type], source)
    end
end

local function findSources(type, static)
    for _, method in ipairs(type.methods) do
        for _, overload in ipairs(method.static == static and method.overloads or {}) do
            addSource(overload.result, function()
                return call(type, method, not static and make(type), soundArguments(overload))
            end)
        end
    end
    for _, property in ipairs(type.properties) do
        if property.static == static and property.readable then
            addSource(property.type, function() return (static and type.class or make(type))[property.name] end)
        end
    end
end

for _, static in ipairs({ true, false }) do
    for _, type in ipairs(Sweep.types) do
        findSources(type, static)
    end
end

local function build(type, inactive)
    if recipes[type.name] then
        return recipes[type.name]()
    elseif type.component and type.creatable then
        local component = newComponent(type)
        component.sceneObject:SetActive(not inactive)
        return component
    elseif type.creatable then
        local instance = Sweep.create(type.class)
        return type.kind == "object" and furnish(type, instance) or instance
    end
    for _, source in ipairs(type.component and {} or sources[type] or {}) do
        local instance = try(source)
        if instance then
            return instance
        end
    end
    for _, derived in ipairs(type.derived) do
        local instance = try(build, derived, inactive)
        if instance then
            return instance
        end
    end
end

--- A new instance, or nil when there is no way to one.
function make(type, inactive)
    if type.kind ~= "object" and type.kind ~= "record" then
        return sound(type)
    elseif depth > kMostDepth and not recipes[type.name] then
        return nil
    end
    depth = depth + 1
    local instance = try(build, type, inactive)
    depth = depth - 1
    return instance
end

local function buildStage()
    Sweep.clear()
    extras = {}
    local camera = Engine.SceneObject("Camera"):AddComponent(Engine.Camera)
    camera.isMain = true
    camera.transform.position = Engine.Vector3(0, 0, -10)
    for _, service in ipairs({ Host.InputDetect, Host.ResourceManager, Host.NetworkManager }) do
        camera.sceneObject:AddComponent(service)
    end
    local canvas = Engine.SceneObject("Canvas"):AddComponent(Engine.Canvas)
    canvas.renderMode = Engine.Canvas.RenderMode.ScreenSpaceCamera
    canvas.worldCamera = camera
    canvas.sceneObject:AddComponent(Engine.GraphicRaycaster)
    canvas.sceneObject:AddComponent(Engine.EventSystem)
    stage = canvas.transform
end

-- Hostile values: each is a name and a function that makes it from the instance that is being tried.

local function constant(name, value)
    return { name = name, make = function() return value end }
end

local kReals = {
    constant("NaN", 0 / 0), constant("inf", math.huge), constant("-inf", -math.huge), constant("3e38", 3e38),
    constant("1e9", 1e9), constant("-1e9", -1e9), constant("-1", -1), constant("0", 0), constant("1e-30", 1e-30),
}
local kTexts = { constant("''", ""), constant("a long text", kLongText), constant("bytes", "\xff\0{%s\xe4,-1e99") }
local kWrong = {
    constant("nil", nil), constant("false", false), constant("'x'", "x"), constant("0.5", 0.5),
    constant("a table", { 1, x = {} }), constant("a type", Engine.Time), constant("a vector", Engine.Vector2(1, 2)),
}

local function destroyed(instance)
    pcall(Engine.DestroyImmediate, try(get, instance, "sceneObject") or instance)
    return instance
end

local kFunctions = {
    constant("a function that raises", error),
    constant("a function that gives NaN", function() return 0 / 0 end),
    { name = "a function that destroys", make = function(self) return function() destroyed(self) end end },
}

local function append(list, more)
    return table.move(more, 1, #more, #list + 1, list)
end

local function wrap(values, format, wrapper)
    local wrapped = {}
    for index, value in ipairs(values) do
        wrapped[index] = {
            name = format:format(value.name),
            make = function(self) return wrapper(value.make(self)) end,
        }
    end
    return wrapped
end

local function integers(numbers)
    local values = {}
    for index, number in ipairs(numbers) do
        values[index] = constant(tostring(number), number)
    end
    return values
end

--- The record with every number in it, however deep, replaced by that one where it fits.
local function filled(type, number)
    local record = make(type)
    for _, field in ipairs(type.properties) do
        if field.writable and not field.static then
            local value = field.type.kind == "record" and field.type ~= type and field.stored and
                filled(field.type, number) or number
            pcall(set, record, field.name, value)
        end
    end
    return record
end

local function hostile(type)
    local kind = type.kind
    if kind == "real" then
        return kReals
    elseif kind == "integer" then
        return integers({ type.min, type.max, -1, 0, 3, 100000 })
    elseif kind == "enum" then
        return integers(append({ type.min, type.max, -1 }, table.move(type.values, 2, 8, 1, {})))
    elseif kind == "string" then
        return kTexts
    elseif kind == "bool" then
        return { constant("true", true) }
    elseif kind == "optional" then
        return hostile(type.element)
    elseif kind == "type" then
        return { constant("an abstract type", Engine.Renderer), constant("Transform", Engine.Transform) }
    elseif kind == "any" then
        return append(append({}, kReals), hostile(types["Engine.SceneObject"]))
    elseif type.name == "Engine.Function" then
        return kFunctions
    elseif kind == "record" then
        return wrap(append(integers({ 0x7fffffff, -0x80000000 }), kReals), "all %s", function(number)
            return filled(type, number)
        end)
    elseif type.element and not type.key then
        local lists = wrap(hostile(type.element), "a list with %s", function(value)
            return { value, make(type.element), value }
        end)
        return append(lists, { constant("an empty list", {}) })
    end
    return {
        { name = "a destroyed object", make = function() return destroyed(make(type)) end },
        { name = "one destroyed soon", make = function()
            local instance = make(type)
            Engine.Destroy(instance)
            return instance
        end },
        { name = "itself", make = function(self)
            local own = type.component and try(self.GetComponent, self, type.class)
            return own or type.name == "Engine.SceneObject" and self.sceneObject or self
        end },
    }
end

local function hostileAndWrong(type)
    local values = append({}, hostile(type))
    for _, source in ipairs(type.convertsFrom) do
        append(values, hostile(source))
    end
    return append(values, kWrong)
end

-- The sweep

--- Hands out instances of a type, and keeps those that have accepted something.
local function newTrials(type, static, inactive)
    local trials = { used = {} }
    local instance = make(type, inactive) -- Static members often need there to be one.

    function trials.run(what, use)
        announce(what)
        if pcall(use, instance) and instance and not static then
            table.insert(trials.used, { instance = instance, what = what })
            instance = make(type, inactive)
        end
    end

    return trials
end

local function readAll(type, instance, what)
    announce(what .. ", then reading it")
    pcall(tostring, instance)
    for _, property in ipairs(membersOf(type, "properties")) do
        if property.readable then
            pcall(get, property.static and type.class or instance, property.name)
        end
    end
end

local function callAll(type, instance, what)
    for _, method in ipairs(membersOf(type, "methods")) do
        for _, overload in ipairs(method.static and {} or method.overloads) do
            announce(what .. ", then " .. method.name)
            pcall(call, type, method, instance, soundArguments(overload))
        end
    end
end

local function play(what)
    announce("the frames after " .. what)
    Sweep.play()
end

local function activate(component)
    component.sceneObject:SetActive(true)
    Engine.Validate(component)
end

--- Lets what the instances have accepted take effect.
local function followUp(type, trials, name)
    for _, trial in ipairs(type.component and trials.used or {}) do
        announce(trial.what .. ", then activating it")
        pcall(activate, trial.instance)
    end
    play(name)
    for _, trial in ipairs(trials.used) do
        readAll(type, trial.instance, trial.what)
    end
end

local function sweepMethod(type, method, name)
    local trials = newTrials(type, method.static)
    local function run(what, arguments)
        trials.run(("%s(%s)"):format(name, what), function(self) call(type, method, self, arguments(self)) end)
    end
    local function runWith(what, overload, value, replaces)
        run(what:format(value.name), function(self)
            local arguments = soundArguments(overload)
            for index in ipairs(overload) do
                if replaces(index) then
                    arguments[index] = value.make(self)
                end
            end
            return arguments
        end)
    end

    run("", function() return { n = 0 } end)
    for _, overload in ipairs(method.overloads) do
        run("sound values", function() return soundArguments(overload) end)
        local seen = {}
        for index, input in ipairs(overload) do
            for _, value in ipairs(hostileAndWrong(input)) do
                runWith("#" .. index .. " = %s", overload, value, function(at) return at == index end)
            end
            seen[input] = (seen[input] or 0) + 1
            for _, value in ipairs(seen[input] == 2 and hostile(input) or {}) do
                runWith("each like #" .. index .. " = %s", overload, value, function(at)
                    return overload[at] == input
                end)
            end
        end
    end
    followUp(type, trials, name)
end

local function sweepStaticProperty(type, property, name)
    make(type)
    local before = try(get, type.class, property.name)
    for _, value in ipairs(hostileAndWrong(property.type)) do
        local what = name .. " = " .. value.name
        announce(what)
        if pcall(function() type.class[property.name] = value.make() end) then
            play(what)
            readAll(type, nil, what)
        end
    end
    pcall(set, type.class, property.name, before)
end

--- Changes an instance with each value, and then lets frames and all of its methods meet the change.
local function sweepChanges(type, name, values, change, inactive)
    local trials = newTrials(type, false, inactive)
    for _, value in ipairs(values) do
        trials.run(name .. " = " .. value.name, function(self) change(self, value.make(self)) end)
    end
    followUp(type, trials, name)
    for _, trial in ipairs(trials.used) do
        callAll(type, trial.instance, trial.what)
    end
    play(name .. " and all methods")
end

--- A stored field is set before the component is created, as a scene file does it.
local function sweepProperty(type, property, name)
    local write = property.writable and set or Sweep.store
    local function change(self, value)
        write(self, property.name, value)
    end
    sweepChanges(type, name, hostileAndWrong(property.type), change, property.stored)
end

local function sweepEvent(type, event, name)
    sweepChanges(type, name, kFunctions, function(self, listener)
        (event.static and type.class or self)[event.name]:AddListener(listener)
    end)
end

--- A component in an impossible place.
local function sweepPlace(type, field, name)
    local isSize = field == "sizeDelta"
    sweepChanges(type, name, hostile(types[isSize and "Engine.Vector2" or "Engine.Vector3"]), function(self, value)
        self:GetComponent(isSize and Engine.UIRect or Engine.Transform)[field] = value
    end)
end

local function hasInstanceMembers(type)
    for _, member in ipairs(append(append({}, type.properties), type.methods)) do
        if not member.static then
            return true
        end
    end
end

local function sweepLifetime(type, name)
    if not make(type) and hasInstanceMembers(type) then
        assert(not type.creatable, type.name .. " could not be made")
        io.write("There is no way to an instance of ", type.name, "\n"):flush()
    end
    local bare = type.component and try(function() return Engine.SceneObject("x"):AddComponent(type.class) end)
    local instances = { bare = bare or nil, inactive = make(type, true), destroyed = destroyed(make(type)) }
    instances.copied = try(Engine.Instantiate, make(type))
    play(name)
    for _, state in ipairs({ "bare", "inactive", "destroyed", "copied" }) do
        readAll(type, instances[state], name .. " " .. state)
        callAll(type, instances[state], name .. " " .. state)
    end
    play(name .. " and all methods")
end

local function sweepType(type)
    local function member(suffix, sweep, ...)
        local name = type.name .. "." .. suffix
        if name:sub(1, #Sweep.only) == Sweep.only and Sweep.begin() then
            announce("the stage for " .. name)
            buildStage()
            sweep(type, table.unpack(append({ ... }, { name })))
            announce("clearing up after " .. name)
            Sweep.clear()
        end
    end

    member("lifetime", sweepLifetime)
    for _, field in ipairs(type.component and { "position", "localScale", "sizeDelta" } or {}) do
        member("transform." .. field, sweepPlace, field)
    end
    for _, property in ipairs(membersOf(type, "properties")) do
        if isA(property.type, types["Engine.Event"]) then
            member(property.name, sweepEvent, property)
        elseif property.writable or property.stored then
            member(property.name, property.static and sweepStaticProperty or sweepProperty, property)
        end
    end
    for _, method in ipairs(membersOf(type, "methods")) do
        if #method.overloads > 0 then
            member(method.name, sweepMethod, method)
        end
    end
end

for index, type in ipairs(Sweep.types) do
    if index % Sweep.shards == Sweep.shard and type.kind ~= "enum" then
        sweepType(type)
    end
end
