function failures = build_script_in_octave(outdir, names)
  % build_conefront in Octave: it compiles every plug-in (names: those of
  % plugins.txt) with the flags of cmake/build_flags.txt (exactness and the
  % optimisation level, which no later flag overrides), puts the help files
  % beside them, and its plug-ins give the same bits as those of the CMake
  % build (on the path when this starts).
  r = [];
  problems = cell(1, 40);
  rand("state", 6);
  for t = 1:numel(problems)
    M = 1 + mod(t, 4);
    N = 1 + mod(7 * t, 23);
    o = round(rand(M, N) * 8) / 8;      % a coarse grid makes ties and equal values
    o(rand(M, N) < 0.05) = NaN;
    problems{t} = {o, randn(M, N), zeros(M, 1), ones(M, 1), 0.3 + rand()};
  end
  results = @(p) {conepick(p{:}), frontmark(p{1}), frontrank(p{1}), frontrank(p{1}, numel(p{1}) / 2)};
  expected = cellfun(results, problems, "UniformOutput", false);

  cxxflags = getenv("CXXFLAGS");
  log = evalc("build_conefront(outdir, ""-v"")");
  compiles = regexp(log, "[^\n]* -c [^\n]*", "match");
  root = fileparts(which("build_conefront"));
  for name = names
    gateway = regexp(compiles, [name{1} "_gateway\\.cpp"], "once");
    r(end+1) = check([name{1} ": its gateway is compiled"], any(!cellfun(@isempty, gateway)), true);
  end
  for folder = [names, {"common"}]
    for file = dir(fullfile(root, folder{1}, "*.cpp"))'
      compiled = regexp(compiles, regexptranslate("escape", file.name), "once");
      r(end+1) = check([folder{1} "/" file.name " is compiled"], any(!cellfun(@isempty, compiled)), true);
    end
  end
  text = fileread(fullfile(root, "cmake", "build_flags.txt"));
  lines = regexp(text, "^(exact|optimise)[ \t]+gnu[ \t]+([^\n]*)", "tokens", "lineanchors");
  flags = strsplit(strtrim(strjoin(cellfun(@(l) l{2}, lines, "UniformOutput", false), " ")));
  r(end+1) = check("build_flags.txt has flags for gnu", numel(lines), 2);
  for flag = flags
    given = cellfun(@(c) any(strcmp(strsplit(c), flag{1})), compiles);
    r(end+1) = check(["every compile has " flag{1}], all(given) && !isempty(given), true);
  end
  level = flags(strncmp(flags, "-O", 2));
  lastLevel = cellfun(@(c) regexp(c, "(?<= )-O\\w*(?!.* -O)", "match", "once"), compiles, "UniformOutput", false);
  r(end+1) = check("no later flag overrides the optimisation level", all(strcmp(lastLevel, level{1})), true);
  r(end+1) = check("CXXFLAGS is put back", getenv("CXXFLAGS"), cxxflags);

  clear(names{:});
  addpath(outdir);
  for name = names
    r(end+1) = check([name{1} " is called from the new folder"], which(name{1}), fullfile(outdir, [name{1} ".mex"]));
    r(end+1) = check([name{1} " has its help file beside it"], exist(fullfile(outdir, [name{1} ".m"]), "file"), 2);
  end
  r(end+1) = check("selectsurvivors is called from the new folder", which("selectsurvivors"), ...
                   fullfile(outdir, "selectsurvivors.m"));
  r(end+1) = check("selectsurvivors passes its self-tests there", test("selectsurvivors", "quiet"), true);
  text = evalc("demo selectsurvivors");
  r(end+1) = check("demo selectsurvivors runs there", !isempty(strfind(text, "selectsurvivors example 1:")) ...
                   && isempty(strfind(text, "selectsurvivors example 1: failed")), true);
  got = cellfun(results, problems, "UniformOutput", false);
  r(end+1) = check("the same results as the CMake build", got, expected);
  failures = report("build script in Octave", r);
end
