function failures = help_in_octave(names)
  % What a user sees of the help files beside the plug-ins (names: every
  % plug-in of plugins.txt): "help" shows the help text, a call runs the
  % compiled plug-in of the same name.
  r = [];
  % Each plug-in's own test (<name>_in_octave.m) checks its syntax line and
  % its value for "none".
  for name = names
    name = name{1};
    text = evalc(["help " name]);
    r(end+1) = check([name ": help shows a syntax line"], !isempty(strfind(text, ["= " name "("])), true);
    r(end+1) = check([name ": help stops before the developer's note"], ...
                     isempty(strfind(text, "self-tests")), true);
    [folder, ~, ext] = fileparts(which(name));
    r(end+1) = check([name ": a call runs the plug-in"], ext, ".mex");
    r(end+1) = check([name ": the help file lies beside it"], exist(fullfile(folder, [name ".m"]), "file"), 2);
  end
  % selectsurvivors, the selection step built on the plug-ins: its help
  % beside them, with the syntax and a complete optimiser loop.
  text = evalc("help selectsurvivors");
  r(end+1) = check("selectsurvivors: help shows the syntax", ...
                   !isempty(strfind(text, "survivors = selectsurvivors(objectives, directions, mu)")), true);
  r(end+1) = check("selectsurvivors: help has the loop", !isempty(strfind(text, "for generation = 1:")), true);
  r(end+1) = check("selectsurvivors: help stops before the developer's note", isempty(strfind(text, "self-tests")), true);
  r(end+1) = check("selectsurvivors lies beside the plug-ins", fileparts(which("selectsurvivors")), ...
                   fileparts(which(names{1})));

  % "help conefront" and Contents.m beside the plug-ins list every function.
  overview = evalc("help conefront");
  contents = fileread(fullfile(fileparts(which(names{1})), "Contents.m"));
  for name = [names, {"selectsurvivors", "conefront_demo"}]
    r(end+1) = check(["help conefront lists " name{1}], !isempty(regexp(overview, ["\n +" name{1} " +- "], "once")), true);
    r(end+1) = check(["Contents.m lists " name{1}], !isempty(regexp(contents, ["\n% +" name{1} " +- "], "once")), true);
  end

  % toolbox/ added ahead of the plug-ins: addpath works, and a call says
  % which plug-in is missing and how to put it first.
  toolbox = fullfile(fileparts(which("build_conefront")), "toolbox");
  addpath(toolbox);
  for name = names
    err = [];
    try
      feval(name{1}, 1);
    catch err
    end
    r(end+1) = check([name{1} " from toolbox/ first: the error says what is missing"], ...
                     !isempty(err) && strcmp(err.identifier, [name{1} ":notBuilt"]) ...
                     && !isempty(strfind(err.message, [name{1} "." mexext()])) ...
                     && !isempty(strfind(err.message, "addpath")), true);
  end
  rmpath(toolbox);

  % With toolbox/ gone again, a call runs the plug-in once more.
  for name = names
    [~, ~, ext] = fileparts(which(name{1}));
    r(end+1) = check([name{1} ": after rmpath(toolbox), a call runs the plug-in again"], ext, ".mex");
  end
  failures = report("help in Octave", r);
end
