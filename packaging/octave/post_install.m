function post_install(desc)
  % Moves the help files of the compiled functions into the folder of their
  % plug-ins: pkg puts .m files and plug-ins in different folders, and
  % "help" reads a help file only from the folder of the function it finds.
  names = {"conepick", "frontmark"};
  for entry = dir(desc.archprefix)'
    folder = fullfile(desc.archprefix, entry.name);
    if (entry.isdir && entry.name(1) != "." && isfile(fullfile(folder, ["conepick." mexext()])))
      for name = names
        movefile(fullfile(desc.dir, [name{1} ".m"]), folder);
      end
      return;
    end
  end
  error("conefront: the plug-ins were not found under %s", desc.archprefix);
end
