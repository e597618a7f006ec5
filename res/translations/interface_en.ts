<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Interface</name>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>无法创建空文档。</source>
        <translation>Cannot create an empty document.</translation>
    </message>
    <message>
        <source>无法创建对话框。</source>
        <translation>Cannot create the dialog.</translation>
    </message>
    <message>
        <source>已删除本程序保存的全部设置。</source>
        <translation>All settings saved by this program have been removed.</translation>
    </message>
    <message>
        <source>未能删除本程序保存的全部设置。</source>
        <translation>Could not remove all settings saved by this program.</translation>
    </message>
    <message>
        <source>没有安装打印机。
请先在系统的打印设置中添加一台打印机，然后再打印。</source>
        <translation>No printers are installed.
Add a printer in the system&apos;s printer settings first, then print again.</translation>
    </message>
    <message>
        <source>找不到打印机“%s”。</source>
        <translation>Cannot find the printer “%s”.</translation>
    </message>
    <message>
        <source>打印失败：无法开始打印作业。</source>
        <translation>Printing failed: the print job could not be started.</translation>
    </message>
    <message>
        <source>路径太长，无法打开：完整路径最多可有 %zu 个字节，此路径有 %zu 个字节。</source>
        <translation>The path is too long to open: a full path may have at most %zu bytes, and this one has %zu bytes.</translation>
    </message>
    <message>
        <source>大于页面的图片</source>
        <translation>Pictures larger than the page</translation>
    </message>
    <message>
        <source>缩小到页面(&amp;F)：每个图片像素仍是方形，边缘清晰</source>
        <translation>&amp;Fit to page: every picture pixel stays square, with sharp edges</translation>
    </message>
    <message>
        <source>实际大小(&amp;A)：每英寸 96 像素，超出页面的部分不打印</source>
        <translation>&amp;Actual size: 96 pixels per inch; what lies beyond the page is not printed</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>picture</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>内存不足。</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>找不到文件“%s”。</source>
        <translation>Cannot find the file “%s”.</translation>
    </message>
    <message>
        <source>路径“%s”无效。</source>
        <translation>The path “%s” is not valid.</translation>
    </message>
    <message>
        <source>打开的文件过多，无法打开“%s”。</source>
        <translation>Too many files are open to open “%s”.</translation>
    </message>
    <message>
        <source>无法访问“%s”：拒绝访问，或它不是普通文件。</source>
        <translation>Cannot access “%s”: access is denied, or it is not a regular file.</translation>
    </message>
    <message>
        <source>“%s”不是有效的文件。</source>
        <translation>“%s” is not a valid file.</translation>
    </message>
    <message>
        <source>“%s”正被使用，无法打开。</source>
        <translation>“%s” is in use and cannot be opened.</translation>
    </message>
    <message>
        <source>读写“%s”时发生硬件错误。</source>
        <translation>A hardware error occurred while reading or writing “%s”.</translation>
    </message>
    <message>
        <source>磁盘已满，无法写入“%s”。</source>
        <translation>The disk is full; cannot write “%s”.</translation>
    </message>
    <message>
        <source>读取“%s”时意外到达文件末尾。</source>
        <translation>Unexpected end of file while reading “%s”.</translation>
    </message>
    <message>
        <source>访问“%s”时出错。</source>
        <translation>An error occurred while accessing “%s”.</translation>
    </message>
    <message>
        <source>已不存在</source>
        <translation>no longer exists</translation>
    </message>
    <message>
        <source>无法读取：%s</source>
        <translation>cannot be read: %s</translation>
    </message>
    <message>
        <source>是文件夹</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>是管道（FIFO）</source>
        <translation>is a pipe (FIFO)</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>打开的图片 %s %s，无法显示。</source>
        <translation>The opened picture %s %s and cannot be shown.</translation>
    </message>
    <message>
        <source>系统无法通知文件的变化（监视数已用尽，或文件系统不支持），改为每半秒检查一次显示的文件。</source>
        <translation>The system cannot report changes to files (no file watches are left, or the file system does not support them); the shown files are checked every half second instead.</translation>
    </message>
    <message>
        <source>内存不足：无法为%s取得内存。</source>
        <translation>Out of memory: cannot get memory for the %s.</translation>
    </message>
    <message>
        <source>内存不足：无法为%s取得 %llu 字节。</source>
        <translation>Out of memory: cannot get %2$llu bytes for the %1$s.</translation>
    </message>
    <message>
        <source>无法写入“%s”：%s。</source>
        <translation>Cannot write “%s”: %s.</translation>
    </message>
    <message>
        <source>光标下的像素</source>
        <translation>Pixel under the cursor</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>还没有打开图片，没有可以保存的内容。</source>
        <translation>No picture is open yet; there is nothing to save.</translation>
    </message>
    <message>
        <source>路径太长，无法打开：最多可有 %zu 个字节，此路径有 %zu 个。</source>
        <translation>The path is too long to open: it may have at most %zu bytes, and this one has %zu.</translation>
    </message>
    <message>
        <source>%s，但读取器读不了它：文件可能已损坏或不完整</source>
        <translation>%s, but its reader cannot read it: the file may be damaged or incomplete</translation>
    </message>
    <message>
        <source>%s：没有读取它的插件，安装软件包 %s 后即可打开</source>
        <translation>%s: no plugin reads it; install the package %s to open it</translation>
    </message>
    <message>
        <source>%s：Qt 没有读取这种格式的插件，请先转换成 PNG 等格式</source>
        <translation>%s: Qt has no plugin that reads this format; convert it to PNG or another format first</translation>
    </message>
    <message>
        <source>TGA 图片（类型 %d）：Qt 的读取器只读未压缩的真彩色 TGA（类型 2），请先转换成 PNG 等格式</source>
        <translation>TGA picture (type %d): Qt&apos;s reader reads only uncompressed true-colour TGA (type 2); convert it to PNG or another format first</translation>
    </message>
    <message>
        <source>TGA 图片</source>
        <translation>TGA picture</translation>
    </message>
    <message>
        <source>TIFF 图片</source>
        <translation>TIFF picture</translation>
    </message>
    <message>
        <source>WebP 图片</source>
        <translation>WebP picture</translation>
    </message>
    <message>
        <source>MNG 动画</source>
        <translation>MNG animation</translation>
    </message>
    <message>
        <source>ICNS 图标</source>
        <translation>ICNS icon</translation>
    </message>
    <message>
        <source>SVG 图片</source>
        <translation>SVG picture</translation>
    </message>
    <message>
        <source>PDF 文档</source>
        <translation>PDF document</translation>
    </message>
    <message>
        <source>HEIF 图片</source>
        <translation>HEIF picture</translation>
    </message>
    <message>
        <source>AVIF 图片</source>
        <translation>AVIF picture</translation>
    </message>
    <message>
        <source>OpenEXR 图片</source>
        <translation>OpenEXR picture</translation>
    </message>
    <message>
        <source>Photoshop 图片（PSD）</source>
        <translation>Photoshop picture (PSD)</translation>
    </message>
    <message>
        <source>JPEG 2000 图片</source>
        <translation>JPEG 2000 picture</translation>
    </message>
    <message>
        <source>JPEG XL 图片</source>
        <translation>JPEG XL picture</translation>
    </message>
    <message>
        <source>GIMP 图片（XCF）</source>
        <translation>GIMP picture (XCF)</translation>
    </message>
    <message>
        <source>PNG 图片</source>
        <translation>PNG picture</translation>
    </message>
    <message>
        <source>JPEG 图片</source>
        <translation>JPEG picture</translation>
    </message>
    <message>
        <source>GIF 图片</source>
        <translation>GIF picture</translation>
    </message>
    <message>
        <source>没有写入“%s”：文件名没有扩展名，无法知道要保存成哪种图片格式。
可用的扩展名：%s</source>
        <translation>Nothing was written to “%s”: the name has no extension, so the picture format to save in is not known.
Extensions that can be used: %s</translation>
    </message>
    <message>
        <source>没有写入“%s”：没有能写“.%s”格式的图片写入器。
可用的扩展名：%s</source>
        <translation>Nothing was written to “%s”: no picture writer can write the “.%s” format.
Extensions that can be used: %s</translation>
    </message>
    <message>
        <source>没有写入“%s”：打开的图片无法读取（%s）。</source>
        <translation>Nothing was written to “%s”: the opened picture cannot be read (%s).</translation>
    </message>
    <message>
        <source>没有写入“%s”：%s</source>
        <translation>Nothing was written to “%s”: %s</translation>
    </message>
    <message>
        <source>文件比它的文件头所说的短</source>
        <translation>the file is shorter than its header says</translation>
    </message>
    <message>
        <source>关于 discblend</source>
        <translation>About discblend</translation>
    </message>
    <message>
        <source>关于 pixpeek</source>
        <translation>About pixpeek</translation>
    </message>
    <message>
        <source>discblend 1.0 版</source>
        <translation>discblend version 1.0</translation>
    </message>
    <message>
        <source>pixpeek 1.0 版</source>
        <translation>pixpeek version 1.0</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新建(&amp;N)	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>打开(&amp;O)...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>保存(&amp;S)	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>另存为(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>打印(&amp;P)...	Ctrl+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>打印设置(&amp;R)...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>撤消(&amp;U)	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>剪切(&amp;T)	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>复制(&amp;C)	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>重新载入(&amp;R)	F5</source>
        <translation>&amp;Reload	F5</translation>
    </message>
    <message>
        <source>放大(&amp;I)	Ctrl++</source>
        <translation>Zoom &amp;In	Ctrl++</translation>
    </message>
    <message>
        <source>缩小(&amp;O)	Ctrl+-</source>
        <translation>Zoom &amp;Out	Ctrl+-</translation>
    </message>
    <message>
        <source>实际大小(&amp;A)	Ctrl+0</source>
        <translation>&amp;Actual Size	Ctrl+0</translation>
    </message>
    <message>
        <source>适合窗口(&amp;W)</source>
        <translation>Fit to &amp;Window</translation>
    </message>
    <message>
        <source>下一帧(&amp;N)</source>
        <translation>&amp;Next Frame</translation>
    </message>
    <message>
        <source>上一帧(&amp;P)</source>
        <translation>&amp;Previous Frame</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于 discblend(&amp;A)...</source>
        <translation>&amp;About discblend...</translation>
    </message>
    <message>
        <source>关于 pixpeek(&amp;A)...</source>
        <translation>&amp;About pixpeek...</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>EXT</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>改写</source>
        <translation>OVR</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>改变窗口大小</source>
        <translation>Change the window size</translation>
    </message>
    <message>
        <source>改变窗口位置</source>
        <translation>Change the window position</translation>
    </message>
    <message>
        <source>将窗口缩小成图标</source>
        <translation>Reduce the window to an icon</translation>
    </message>
    <message>
        <source>把窗口放大到最大尺寸</source>
        <translation>Enlarge the window to full size</translation>
    </message>
    <message>
        <source>切换到下一个文档窗口</source>
        <translation>Switch to the next document window</translation>
    </message>
    <message>
        <source>切换到先前的文档窗口</source>
        <translation>Switch to the previous document window</translation>
    </message>
    <message>
        <source>关闭活动的窗口并提示保存所有文档</source>
        <translation>Close the active window and prompt to save the documents</translation>
    </message>
    <message>
        <source>把窗口恢复到正常大小</source>
        <translation>Restore the window to normal size</translation>
    </message>
    <message>
        <source>激活任务表</source>
        <translation>Activate the task list</translation>
    </message>
    <message>
        <source>关闭打印预览模式
取消预阅</source>
        <translation>Close print preview mode
Cancel Preview</translation>
    </message>
    <message>
        <source>建立新文档
新建</source>
        <translation>Create a new document
New</translation>
    </message>
    <message>
        <source>打开一个现有文档
打开</source>
        <translation>Open an existing document
Open</translation>
    </message>
    <message>
        <source>关闭活动文档
关闭</source>
        <translation>Close the active document
Close</translation>
    </message>
    <message>
        <source>保存活动文档
保存</source>
        <translation>Save the active document
Save</translation>
    </message>
    <message>
        <source>将活动文档以一个新文件名保存
另存为</source>
        <translation>Save the active document under a new name
Save As</translation>
    </message>
    <message>
        <source>改变打印选项
页面设置</source>
        <translation>Change the printing options
Page Setup</translation>
    </message>
    <message>
        <source>改变打印机及打印选项
打印设置</source>
        <translation>Change the printer and printing options
Print Setup</translation>
    </message>
    <message>
        <source>打印活动文档
打印</source>
        <translation>Print the active document
Print</translation>
    </message>
    <message>
        <source>显示整页
打印预览</source>
        <translation>Display full pages
Print Preview</translation>
    </message>
    <message>
        <source>打开该文档</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>删除被选对象
删除</source>
        <translation>Erase the selection
Erase</translation>
    </message>
    <message>
        <source>全部删除
全部删除</source>
        <translation>Erase everything
Erase All</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上
复制</source>
        <translation>Copy the selection and put it on the Clipboard
Copy</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上
剪切</source>
        <translation>Cut the selection and put it on the Clipboard
Cut</translation>
    </message>
    <message>
        <source>查找指定的正文
查找</source>
        <translation>Find the specified text
Find</translation>
    </message>
    <message>
        <source>插入剪贴板内容
粘贴</source>
        <translation>Insert the Clipboard contents
Paste</translation>
    </message>
    <message>
        <source>重复上一步操作
重复</source>
        <translation>Repeat the last action
Repeat</translation>
    </message>
    <message>
        <source>用不同的正文替换指定的正文
替换</source>
        <translation>Replace the specified text with different text
Replace</translation>
    </message>
    <message>
        <source>选择整个文档
选择全部</source>
        <translation>Select the entire document
Select All</translation>
    </message>
    <message>
        <source>撤消最后一步操作
撤消</source>
        <translation>Undo the last action
Undo</translation>
    </message>
    <message>
        <source>重新执行先前已撤消的操作
重新执行</source>
        <translation>Redo the previously undone action
Redo</translation>
    </message>
    <message>
        <source>将活动的窗口分隔成窗格
分隔</source>
        <translation>Split the active window into panes
Split</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权
关于</source>
        <translation>Display program information, version number and copyright
About</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档
退出</source>
        <translation>Quit the application; prompts to save documents
Exit</translation>
    </message>
    <message>
        <source>切换到下一个窗格
下一窗格</source>
        <translation>Switch to the next window pane
Next Pane</translation>
    </message>
    <message>
        <source>切换回前一个窗格
前一窗格</source>
        <translation>Switch back to the previous window pane
Previous Pane</translation>
    </message>
    <message>
        <source>显示或隐藏工具栏
显隐工具栏</source>
        <translation>Show or hide the toolbar
Toggle Toolbar</translation>
    </message>
    <message>
        <source>显示或隐藏状态栏
显隐状态栏</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>重新读取显示的文件，不论它们看起来是否改变
重新载入</source>
        <translation>Read the shown files again, whether or not they seem to have changed
Reload</translation>
    </message>
    <message>
        <source>当前文件夹 %s 中没有背景图片 %s，无法合成。</source>
        <translation>The current folder %s has no background picture %s; nothing can be composited.</translation>
    </message>
    <message>
        <source>当前文件夹 %s 中没有背景图片 %s，无法合成；可将 %s 复制到该文件夹。</source>
        <translation>The current folder %s has no background picture %s; nothing can be composited. You can copy %s into that folder.</translation>
    </message>
    <message>
        <source>当前文件夹 %s 中的背景图片 %s %s，无法合成。</source>
        <translation>In the current folder %s, the background picture %s %s; nothing can be composited.</translation>
    </message>
    <message>
        <source>不是完整的未压缩 24 位 BMP 图片</source>
        <translation>is not a complete uncompressed 24-bit BMP picture</translation>
    </message>
    <message>
        <source>vorla.bmp 不是完整的未压缩 24 位 BMP 图片，无法作为背景。</source>
        <translation>vorla.bmp is not a complete uncompressed 24-bit BMP picture and cannot be the background.</translation>
    </message>
    <message>
        <source>打开的文件不是未压缩的 24 位 BMP 图片：文件头未通过检查。</source>
        <translation>The opened file is not an uncompressed 24-bit BMP picture: its header failed the check.</translation>
    </message>
    <message>
        <source>内存不足，无法合成图片。</source>
        <translation>Out of memory; the pictures cannot be composited.</translation>
    </message>
    <message>
        <source>无法写入 mid.bmp，合成结果没有保存。</source>
        <translation>Cannot write mid.bmp; the composite was not saved.</translation>
    </message>
    <message>
        <source>打开的图片中没有圆盘（%s），无法合成。</source>
        <translation>The opened picture has no disc (%s); nothing can be composited.</translation>
    </message>
    <message>
        <source>打开的图片中的圆盘不合要求（%s），无法合成。</source>
        <translation>The disc in the opened picture is not usable (%s); nothing can be composited.</translation>
    </message>
    <message>
        <source>行表</source>
        <translation>row table</translation>
    </message>
    <message>
        <source>无法打开“%s”读取，无法合成。</source>
        <translation>Cannot open “%s” for reading; nothing can be composited.</translation>
    </message>
    <message>
        <source>合成结果</source>
        <translation>composite</translation>
    </message>
    <message>
        <source>透明度平面</source>
        <translation>alpha plane</translation>
    </message>
    <message>
        <source>覆盖掩模</source>
        <translation>coverage mask</translation>
    </message>
    <message>
        <source>图片太大：%d × %d 的图片在背景的 (%d, %d) 处合成，需要至少 %lld × %lld 的 vorla.bmp，而它只有 %d × %d。</source>
        <translation>The picture is too large: a %d × %d picture composited at (%d, %d) on the background needs a vorla.bmp of at least %lld × %lld, and it is only %d × %d.</translation>
    </message>
    <message>
        <source>打开的文件无法合成：%s。</source>
        <translation>The opened file cannot be composited: %s.</translation>
    </message>
    <message>
        <source>第 %d 帧，共 %d 帧</source>
        <translation>Frame %d of %d</translation>
    </message>
    <message>
        <source>图片 (%1)</source>
        <translation>Pictures (%1)</translation>
    </message>
    <message>
        <source>文件在读取时变短了</source>
        <translation>the file became shorter while it was read</translation>
    </message>
    <message>
        <source>%s 图片（%lld × %lld）无法解码：%s</source>
        <translation>The %s picture (%lld × %lld) cannot be decoded: %s</translation>
    </message>
    <message>
        <source>图片不完整：只有 %lld 行（共 %lld 行）</source>
        <translation>The picture is incomplete: it has only %lld of its %lld rows</translation>
    </message>
    <message>
        <source>BMP 文件头不完整，文件只有 %lld 字节</source>
        <translation>an incomplete BMP header: the file has only %lld bytes</translation>
    </message>
    <message>
        <source>BMP 文件，信息头 %lld 字节</source>
        <translation>a BMP file with a %lld-byte information header</translation>
    </message>
    <message>
        <source>BMP 文件，信息头 %lld 字节，%lld 位，压缩方式 %lld</source>
        <translation>a BMP file with a %lld-byte information header, %lld bits per pixel, compression %lld</translation>
    </message>
    <message>
        <source>文件是空的</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>既不是 BMP，也不是其他可读的图片格式</source>
        <translation>neither a BMP nor any other readable picture format</translation>
    </message>
    <message>
        <source>不是可识别的图片（%s）</source>
        <translation>Not a recognisable picture (%s)</translation>
    </message>
    <message>
        <source>图片不完整，且按其方向标记需要旋转</source>
        <translation>the picture is incomplete and its orientation tag asks for it to be turned</translation>
    </message>
    <message>
        <source>是 %d × %d 的 %s 图片，超过了可解码的 8192 × 8192 像素</source>
        <translation>is a %d × %d %s picture, larger than the 8192 × 8192 pixels that can be decoded</translation>
    </message>
    <message>
        <source>文件不完整：%d × %d 的图片需要 %llu 字节像素数据，文件中只有 %llu 字节。</source>
        <translation>The file is incomplete: a %d × %d picture needs %llu bytes of pixel data, and the file holds only %llu bytes.</translation>
    </message>
    <message>
        <source>图片的宽度和高度须为正数，此图片为 %d × %d。</source>
        <translation>A picture&apos;s width and height must be positive; this picture is %d × %d.</translation>
    </message>
    <message>
        <source>图片太大（%d × %d），最多可显示 %lld 个像素（8192 × 8192）</source>
        <translation>The picture is too large (%d × %d): at most %lld pixels (8192 × 8192) can be shown</translation>
    </message>
    <message>
        <source>内存不足，无法读取图片</source>
        <translation>Out of memory; the picture cannot be read</translation>
    </message>
    <message>
        <source>第 %d 个扫描没有图像数据</source>
        <translation>scan %d has no image data</translation>
    </message>
    <message>
        <source>扫描多于 %d 个（没有图片需要这么多）</source>
        <translation>more than %d scans (no picture needs that many)</translation>
    </message>
    <message>
        <source>GIF 的逻辑屏幕（%u × %u）远大于其第一帧（%u × %u）</source>
        <translation>the GIF&apos;s logical screen (%u × %u) is far larger than its first frame (%u × %u)</translation>
    </message>
    <message>
        <source>GIF 第 %d 帧的 LZW 最小码长为 %u，有效的是 1 到 8</source>
        <translation>frame %d of the GIF has an LZW minimum code size of %u; valid sizes are 1 to 8</translation>
    </message>
    <message>
        <source>TIFF 的目录说图片是 %llu × %llu，读取器说 %d × %d</source>
        <translation>the TIFF&apos;s directory says the picture is %llu × %llu, the reader says %d × %d</translation>
    </message>
    <message>
        <source>TIFF 的图像数据只有 %llu 字节，而 %d × %d 的图片以其压缩方式 %llu 至少需要 %llu 字节</source>
        <translation>the TIFF&apos;s image data has only %llu bytes, and a %d × %d picture in its compression %llu needs at least %llu bytes</translation>
    </message>
    <message>
        <source>WebP 文件不完整：它声明 %llu 字节，文件只有 %llu 字节</source>
        <translation>the WebP file is incomplete: it claims %llu bytes, and the file has only %llu bytes</translation>
    </message>
    <message>
        <source>WebP 的文件头说图片是 %llu × %llu，读取器说 %d × %d</source>
        <translation>the WebP&apos;s header says the picture is %llu × %llu, the reader says %d × %d</translation>
    </message>
    <message>
        <source>BMP 的 RLE 编码越出了图片（自下而上第 %llu 行）</source>
        <translation>the BMP&apos;s RLE codes run past the picture (row %llu from the bottom)</translation>
    </message>
    <message>
        <source>文件只有 %llu 字节，而 %d × %d 的 %s 图片至少需要 %llu 字节</source>
        <translation>the file has only %llu bytes, and a %d × %d %s picture needs at least %llu bytes</translation>
    </message>
    <message>
        <source>压缩的图像数据结束之后还有数据</source>
        <translation>there is data after the end of the compressed image data</translation>
    </message>
    <message>
        <source>图像数据解压后多于图片各行所需的 %llu 字节</source>
        <translation>the image data unpacks to more than the %llu bytes that the picture&apos;s rows need</translation>
    </message>
    <message>
        <source>PNG 文件头（IHDR）无效</source>
        <translation>the PNG header (IHDR) is not valid</translation>
    </message>
    <message>
        <source>第 %d 个数据块不是有效的 PNG 数据块</source>
        <translation>chunk %d is not a valid PNG chunk</translation>
    </message>
    <message>
        <source>一个数据块声称的长度超出了文件</source>
        <translation>a chunk claims a length beyond the end of the file</translation>
    </message>
    <message>
        <source>打开的图片就是 mid.bmp：合成结果不写入文件，以免覆盖这张图片。</source>
        <translation>The opened picture is mid.bmp itself: the composite is not written, so as not to overwrite this picture.</translation>
    </message>
    <message>
        <source>vorla.bmp 无法作为背景：%s。</source>
        <translation>vorla.bmp cannot be the background: %s.</translation>
    </message>
    <message>
        <source>透明背景：棋盘格(&amp;C)</source>
        <translation>Transparency: &amp;Checkerboard</translation>
    </message>
    <message>
        <source>透明背景：白色(&amp;H)</source>
        <translation>Transparency: W&amp;hite</translation>
    </message>
    <message>
        <source>透明背景：颜色(&amp;L)...</source>
        <translation>Transparency: Co&amp;lour...</translation>
    </message>
    <message>
        <source>透明背景的颜色</source>
        <translation>Transparency Colour</translation>
    </message>
    <message>
        <source>图片已损坏：解码器报告“%s”</source>
        <translation>The picture is damaged: the decoder reports “%s”</translation>
    </message>
    <message>
        <source>图片已损坏：解码器报告“%s”，只显示其前 %lld 行（共 %lld 行）</source>
        <translation>The picture is damaged: the decoder reports “%s”; only its first %lld of its %lld rows are shown</translation>
    </message>
    <message>
        <source>解码器报告图片已损坏（%s）</source>
        <translation>the decoder reports the picture damaged (%s)</translation>
    </message>
    <message>
        <source>渐进式 JPEG 不完整：文件在第 %d 个扫描处就结束了</source>
        <translation>an incomplete progressive JPEG: the file ends at its scan %d</translation>
    </message>
    <message>
        <source>注释和应用数据段多于 %d 个（没有图片需要这么多）</source>
        <translation>more than %d comment and application segments (no picture needs that many)</translation>
    </message>
    <message>
        <source>算术编码的各个扫描共需解码的块多于 %d 个</source>
        <translation>the arithmetic-coded scans need more than %d blocks decoded in all</translation>
    </message>
    <message>
        <source>文字等附加数据块多于 %d 个（没有图片需要这么多）</source>
        <translation>more than %d text and other metadata chunks (no picture needs that many)</translation>
    </message>
    <message>
        <source>文字等附加数据解压后多于 %llu 字节</source>
        <translation>the text and other metadata chunks unpack to more than %llu bytes</translation>
    </message>
    <message>
        <source>%s：%s。</source>
        <translation>%s: %s.</translation>
    </message>
    <message>
        <source>窗口中：用“文件 &gt; 打开”、最近文件或拖到窗口上的文件打开图片；打开的文件在磁盘上改变时，
视图在半秒内自动重画。视图可用滚动条、滚轮（Shift+滚轮横向）、方向键、Page Up/Down、
Home/End 和鼠标中键滚动；能缩放的视图（pixpeek 的）可用“查看”菜单的放大、缩小、实际大小、
适合窗口以及 Ctrl++、Ctrl+- 和 Ctrl+滚轮缩放。“文件 &gt; 打印”打开打印对话框，其中总可以打印
到 PDF 文件；比页面大的视图缩小到页面（“文件 &gt; 打印设置”可改为 96 dpi 的实际大小）。
“文件 &gt; 另存为”按新文件名的扩展名选择图片格式（.png、.jpg、.bmp 以及 Qt 能写的其他格式）；
“保存”从不覆盖打开的文件。
</source>
        <translation>In the window: File &gt; Open, the recent files, or a file dropped on the window opens a
picture; the view repaints by itself within half a second when the opened file changes on
disk. The view scrolls with its scroll bars, the wheel (Shift+wheel sideways), the arrow
keys, Page Up/Down, Home/End and the middle button; a view that zooms (pixpeek&apos;s) zooms
with View &gt; Zoom In, Zoom Out, Actual Size and Fit to Window, Ctrl++, Ctrl+- and
Ctrl+wheel. File &gt; Print opens the print dialog, which always offers printing to a PDF
file; a view larger than the page is shrunk to it (File &gt; Print Setup chooses that or the
96 dpi size). File &gt; Save As writes the picture in the format that the new name&apos;s
extension asks for (.png, .jpg, .bmp and the others that Qt writes); Save never writes
over the opened file.
</translation>
    </message>
    <message>
        <source>开关：
  -p 文件            不经对话框在默认打印机上打印文件，然后结束
  -pt 文件 打印机 驱动程序 端口
                     在指定的打印机上打印文件，然后结束（不使用驱动程序和端口）
  -Unregister        删除程序的设置，然后结束
  -desktop           在文件（为链接时为其指向的文件）所在的文件夹中工作（没有文件时在主文件夹中），桌面项即如此启动程序
  -snapshot OUT.png [-size 宽x高] [-zoom N] [-scroll X,Y] [-move X,Y]
                     无界面运行，不需要显示器：以 宽 × 高 像素（默认 800 × 600）绘制视图，
                     需要时把鼠标移到 X,Y，把视图保存为 OUT.png 后结束；消息框输出到标准错误。
                     -zoom N 把 pixpeek 的视图缩放 N 倍（2、8、64；1/4 或 0.25 为四分之一；
                     1/16 到 64；fit 为整张图片适合视图）；-scroll X,Y 滚动视图，
                     使其左上角显示视图点 X,Y；两者都在移动鼠标之前生效。
                     QT_SCALE_FACTOR 缩放屏幕时 PNG 为设备像素
  -snapshot OUT.pdf [-size 宽x高] [-zoom N] [-scroll X,Y] [-move X,Y]
                     同上，但像“文件 &gt; 打印”一样把视图打印到 OUT.pdf：一页，图片和文字
                     按 96 dpi 屏幕上的大小（pixpeek 的图片再乘以缩放倍数），每个像素保持不变；比页面大的图片缩小到页面
  -h, --help         显示本帮助，然后结束
  -v, --version      显示版本，然后结束

开关词 p、pt 和 Unregister 也可以用“/”开头。-Unregserver 与 -Unregister 相同；-dde、
-Embedding 和 -Automation 可以接受，但没有可见的作用；其他开关被忽略。
</source>
        <translation>Switches:
  -p FILE            print FILE on the default printer without a dialog, then end
  -pt FILE PRINTER DRIVER PORT
                     print FILE on the printer PRINTER, then end (DRIVER and PORT are not
                     used)
  -Unregister        remove the program&apos;s settings, then end
  -desktop           work in the folder of FILE (of the file it leads to when FILE is a
                     link), or in the home folder without FILE, as the program&apos;s desktop
                     entry starts it
  -snapshot OUT.png [-size WxH] [-zoom N] [-scroll X,Y] [-move X,Y]
                     run headless, without a display: paint the view at W x H pixels
                     (800 x 600 unless given), move the mouse to X,Y when asked, save the
                     view to OUT.png and end; message boxes go to standard error.
                     -zoom N zooms pixpeek&apos;s view by N (2, 8, 64; 1/4 or 0.25 for a
                     quarter; from 1/16 to 64; fit: the whole picture in the view);
                     -scroll X,Y scrolls the view so that its top-left shows view
                     point X,Y; both apply before the move. With
                     QT_SCALE_FACTOR set, OUT.png holds the view&apos;s device pixels
  -snapshot OUT.pdf [-size WxH] [-zoom N] [-scroll X,Y] [-move X,Y]
                     the same, but print the view into OUT.pdf as File &gt; Print does:
                     one page with the pictures and the text at their size on a 96 dpi
                     screen (pixpeek&apos;s picture times its zoom), every pixel kept; pictures
                     larger than the page shrunk to it
  -h, --help         show this help, then end
  -v, --version      show the version, then end

The switch words p, pt and Unregister may also begin with &quot;/&quot;. -Unregserver is the same as
-Unregister; -dde, -Embedding and -Automation are accepted and change nothing visible; other
switches are ignored.
</translation>
    </message>
    <message>
        <source>用法：%s [开关]... [文件]
</source>
        <translation>Usage: %s [SWITCH]... [FILE]
</translation>
    </message>
    <message>
        <source>
设置（最近文件列表、打印预览的页数）保存在
%s
（XDG_CONFIG_HOME 为绝对路径时以它代替 ~/.config，相对路径不予理会）；
只从普通文件读取设置；-snapshot 运行既不读取也不写入设置。
</source>
        <translation>
Settings (the recent-file list, the print-preview page count) are kept in
%s ($XDG_CONFIG_HOME in place of
~/.config when it is a full path; a relative one is ignored), read from a regular
file only; a -snapshot run neither reads nor writes them.
</translation>
    </message>
    <message>
        <source>
退出状态：
  0  正常结束
  1  启动失败（无法打开文件，或没有显示器）、打印作业未到达打印机，或 -Unregister 失败
  2  -snapshot 的开关格式不对
  3  无法写入 OUT.png 或 OUT.pdf（不会留下不完整的 PNG）
  4  -snapshot 的绘制或打印因文件或内存错误而中止或没有得到结果（文件无法读取或写入、内存不足；标准错误输出上有一行说明是哪个文件或哪块内存以及原因）
</source>
        <translation>
Exit status:
  0  the program ended normally
  1  the start failed (FILE cannot be opened, or there is no display), a print job
     did not reach its printer, or -Unregister failed
  2  the -snapshot switches are malformed
  3  OUT.png or OUT.pdf cannot be written (no partial PNG is left)
  4  a -snapshot paint or print was stopped or left without its result by a file
     or memory failure: a file that cannot be read or written, memory that runs
     out (one line on standard error names the file or the memory and why)
</translation>
    </message>
    <message>
        <source>把图片中的圆盘混合到背景图片上</source>
        <translation>blend the disc of a picture over a background picture</translation>
    </message>
    <message>
        <source>discblend 从当前文件夹读取背景图片“vorla.bmp”，画在窗口左上角，再把文件画在
(250, 250)。它把文件中不是关键色黄色（FFFF00）的像素的外接正方形当作圆盘，用抗锯齿的
覆盖掩码把文件混合到背景从 (290, 300) 起的部分上，把结果写入当前文件夹的“mid.bmp”并
画在 (290, 300)，右上角显示圆盘的位置和半径。每次绘制（包括鼠标在视图上的每次移动）
都重做这一切。每张图片的文件头都跟踪输出到标准输出。“mid.bmp”整体替换，保留其权限和
所有者；文件夹不允许替换时，就地改写可写的“mid.bmp”。

文件可以是任何 BMP（每行 3 × 宽度 字节的 24 位 BMP，或任何标准 BMP），也可以是 PNG、
JPEG、GIF、PPM/PGM、图标或 Qt 能读取的其他图片；透明像素算作关键色。圆盘的外接正方形
边长为偶数；背景至少宽 290 + 宽度、高 300 + 高度 像素。mid.bmp 是带 54 字节文件头的
24 位 BMP，宽度需要时每行补齐到 4 的倍数（文件本身是每行紧排的 24 位 BMP 时照样紧排）。
不是图片的文件会在状态栏中指出，无界面运行时以 4 退出。
背景按其本来的格式读取：每行紧排或（文件长度正好相符时）每行补齐的 24 位 BMP，
以及 Qt 能读取的其他图片（解码一次，透明像素画在白色上，最大 8192 × 8192，
文件不变时一直保留）。绘制没有得到合成结果时（背景缺失或无法使用、文件无法读取、
没有圆盘或圆盘形状不对、内存不足、mid.bmp 无法写入），状态栏说明原因；
无界面运行时以 4 退出，并在标准错误输出上用一行说明。安装后的 discblend
在 PREFIX/share/discblend/vorla.bmp 中带有一张可容纳最大 1024 × 1024 图片的背景；
当前文件夹中没有背景时，状态栏会指出它；背景或文件无法使用时，状态栏说明原因。
</source>
        <translation>discblend reads the background &quot;vorla.bmp&quot; from the current folder and paints it at
the top left of its window, then paints FILE at (250, 250). It finds the disc in FILE as
the bounding square of the pixels that are not the key colour yellow (FFFF00), blends
FILE over the background from (290, 300) on with an anti-aliased coverage mask, writes
the result to &quot;mid.bmp&quot; in the current folder and paints it at (290, 300), with the
disc&apos;s position and radius at the top right. Every paint, every mouse move over the view
included, does all of this again. Each picture&apos;s header is traced on standard output.
&quot;mid.bmp&quot; is replaced whole, keeping its mode and owner; where the folder does not allow
that, a writable &quot;mid.bmp&quot; is rewritten in place.

FILE is a BMP of any kind (24-bit with packed rows of 3 x width bytes, or any standard
BMP), a PNG, JPEG, GIF, PPM/PGM or icon, or any other picture Qt reads; transparent
pixels count as the key colour. The bounding square of its disc has an even side; the
background is at least 290 + width pixels wide and 300 + height pixels high. mid.bmp is
a 24-bit BMP with the 54-byte header, its rows padded where the width needs it (packed,
as FILE&apos;s, when FILE is a 24-bit BMP with packed rows). A file that is no picture is
named in the status bar, and a headless run on it exits 4.
The background is read as what it is: a 24-bit BMP in packed rows, or in padded rows
when the file is exactly as long as they need, and any other picture Qt reads, decoded
once (transparent pixels over white, up to 8192 x 8192) and kept while it is unchanged.
A paint that ends without its composite (background missing or unusable, FILE
unreadable, no disc or a disc of the wrong shape, memory, mid.bmp not written) names
the cause in the status bar; a headless run then exits 4 with one line saying it.
An installed discblend keeps a background that takes pictures up to 1024 x 1024 in
PREFIX/share/discblend/vorla.bmp; the status bar names it while the current folder
has none, and says why while the background or FILE cannot be used.
</translation>
    </message>
    <message>
        <source>逐像素显示图片及光标下的颜色</source>
        <translation>show a picture pixel for pixel with the colour under the cursor</translation>
    </message>
    <message>
        <source>每次打开文件时，pixpeek 先在消息框中显示文件的路径，再把图片逐像素画在窗口左上角。
鼠标在视图上移动时，右上角显示光标位置和屏幕上光标下的颜色，以及位置除以 11 的值
（文字写作“scale=10”）。每次绘制都重新读取图片；文件头和读取的像素数跟踪输出到
标准输出。文件可以是任何 BMP（每行 3 × 宽度 字节的 24 位 BMP，或任何标准 BMP），也可以
是 PNG、JPEG、GIF、PPM/PGM、图标或 Qt 能读取的其他图片，最多 8192 × 8192 像素；透明
部分显示为白色。带方向标记的图片按标记转正显示。文件中存有比 8 位颜色更多的内容
（16 位通道、灰度、透明度、调色板）时，读数给出文件中存储的值，状态栏也以文字显示。
“查看 &gt; 适合窗口”使整张图片适合窗口；动画图片一次显示一帧（“查看 &gt; 下一帧”、
“上一帧”）。不是图片的文件会在状态栏中指出，无界面运行时以 4 退出。
</source>
        <translation>pixpeek shows the path of FILE in a message box each time a file is opened, then paints
the picture pixel for pixel at the top left of its window. As the mouse moves over the
view, the top right shows the cursor position with the colour on the screen under it,
and the position divided by 11 (the text says &quot;scale=10&quot;). Every paint reads the
picture again; its header and a count of the pixels read are traced on standard output.
FILE is a BMP of any kind (24-bit with packed rows of 3 x width bytes, or any standard
BMP), a PNG, JPEG, GIF, PPM/PGM or icon, or any other picture Qt reads, up to 8192 x 8192
pixels; transparency shows over white. Pictures with an orientation tag show upright.
Where the file holds more than an 8-bit colour (16-bit channels, grey, alpha, a
palette), the readout gives the value stored in the file; the status bar shows it as
text too. View &gt; Fit to Window fits the whole picture into the window; an animated
picture shows one frame at a time (View &gt; Next Frame, Previous Frame). A file that is no
picture is named in the status bar, and a headless run on it exits 4.
</translation>
    </message>
    <message>
        <source>%1 图片 (%2)</source>
        <translation>%1 pictures (%2)</translation>
    </message>
    <message>
        <source>图片质量</source>
        <translation>Picture Quality</translation>
    </message>
    <message>
        <source>质量（1–100）：</source>
        <translation>Quality (1–100):</translation>
    </message>
    <message>
        <source>无损</source>
        <translation>Lossless</translation>
    </message>
    <message>
        <source>设置文件“%s”大于 %lld 字节：只读取了它的前 %lld 字节，其余部分被忽略。</source>
        <translation>The settings file “%s” is larger than %lld bytes: only its first %lld bytes were read, the rest is ignored.</translation>
    </message>
    <message>
        <source>没有写入“%s”：%s。视图用底色显示文件中缺少的行，这些行不是图片的内容，所以不保存。</source>
        <translation>Nothing was written to “%s”: %s. The view shows the rows missing from the file in its background colour; they are not the picture’s, so they are not saved.</translation>
    </message>
    <message>
        <source>没有写入“%s”：这个名字是%s，不是普通文件；图片只写入普通文件。</source>
        <translation>Nothing was written to “%s”: that name is %s, not a regular file; pictures are only written to regular files.</translation>
    </message>
    <message>
        <source>没有写入“%s”：图片写入器无法编码这张图片（%s）。</source>
        <translation>Nothing was written to “%s”: the picture writer could not encode this picture (%s).</translation>
    </message>
    <message>
        <source>一个循环的符号链接</source>
        <translation>a symbolic link that loops</translation>
    </message>
    <message>
        <source>一个指向不存在的文件的符号链接</source>
        <translation>a symbolic link to a file that does not exist</translation>
    </message>
    <message>
        <source>一个文件夹</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>一个命名管道（FIFO）</source>
        <translation>a named pipe (FIFO)</translation>
    </message>
    <message>
        <source>一个设备</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>一个套接字</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>一个特殊文件</source>
        <translation>a special file</translation>
    </message>
    <message>
        <source>没有可以保存的合成结果：视图上一次绘制没有写出 mid.bmp，或者 mid.bmp 在那之后被改动了。</source>
        <translation>There is no composite to save: the view&apos;s last paint did not write mid.bmp, or mid.bmp has been changed since.</translation>
    </message>
    <message>
        <source>图片太大（%lld × %lld），视图不显示这么大的图片</source>
        <translation>the picture is too large (%lld × %lld); the view does not show pictures this large</translation>
    </message>
    <message>
        <source>下一张图片(&amp;E)	Space</source>
        <translation>N&amp;ext Picture	Space</translation>
    </message>
    <message>
        <source>上一张图片(&amp;B)	Backspace</source>
        <translation>Pre&amp;vious Picture	Backspace</translation>
    </message>
    <message>
        <source>全屏(&amp;U)	F11</source>
        <translation>F&amp;ull Screen	F11</translation>
    </message>
    <message>
        <source>打开同一文件夹中按名称排在后面的图片
下一张图片</source>
        <translation>Open the picture that follows by name in the same folder
Next Picture</translation>
    </message>
    <message>
        <source>打开同一文件夹中按名称排在前面的图片
上一张图片</source>
        <translation>Open the picture that comes before by name in the same folder
Previous Picture</translation>
    </message>
    <message>
        <source>让主窗口占满整个屏幕，或者恢复原样
全屏</source>
        <translation>Show the main window on the whole screen, or as it was
Full Screen</translation>
    </message>
</context>
</TS>
